/*
 * Covers planar edges with a sheet and accepts it if exactly one face comes out. Inner loops
 * become faces of their own first, so a region with a hole counts as two faces and is refused.
 */
#include "geometry/planar_faces.h"

#include <algorithm>

#include "kernel/cover.h"
#include "kernel/query.h"
#include "runtime/api_block.h"

namespace {

void moveToOwnFace(LOOP* hole) {
  FACE* face = hole->face();
  const std::vector<LOOP*> loops = chain_from(face->loop());
  const auto place = std::ranges::find(loops, hole);
  // The loops form a singly linked chain, so the hole is unhooked through its predecessor, or
  // through the face when it comes first.
  place == loops.begin() ? face->set_loop(hole->next()) : place[-1]->set_next(hole->next());
  hole->set_next(nullptr);

  hole->set_start(hole->start()->next());
  hole->reverse();

  auto* filling = new FACE(hole, face->next(), face->geometry(), face->sense());
  filling->set_sides(face->sides());
  filling->set_shell(face->shell());
  face->set_next(filling);
}

}  // namespace

void splitInnerLoopsIntoFaces(BODY* sheet) {
  apiBlock([&] {
    for (LOOP* loop : entities_of<LOOP>(sheet)) {
      if (bool external = true; api_loop_external(loop, external).ok() && !external) moveToOwnFace(loop);
    }
  });
}

Owned<BODY> coverPlanarEdgesToFace(OwnedEntityList edges) {
  Owned<BODY> sheet;
  OwnedEntityList uncovered;
  // Once covered, the edges belong to the sheet, and the list must not delete them too.
  if (api_cover_planar_edges(edges, sheet.out(), uncovered, false).ok()) edges.release();
  splitInnerLoopsIntoFaces(sheet.get());
  return entities_of<FACE>(sheet.get()).size() == 1 ? std::move(sheet) : nullptr;
}
