/*
 * Makes sheets out of faces, takes faces out of a body, changes which sides of faces count, and
 * covers closed planar wires. Taking faces out works upwards from coedges and edges through loops
 * and faces to vertices, shells and lumps, burying in the body what has become unused. New bodies
 * are kept in Held until they can be handed over.
 */
#include "kernel/sheets.h"

#include <algorithm>

#include <BRepBuilderAPI_FindPlane.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

ENTITY* commonRootOf(std::span<FACE* const> faces) {
  require(!faces.empty(), API_BAD_ARGUMENT, "no face is given");
  for (const FACE* face : faces) {
    requireAlive(face);
    require(rootOf(face) == rootOf(faces.front()), API_BAD_ARGUMENT, "the faces belong to different bodies");
  }
  return rootOf(faces.front());
}

// Unlinks the face and buries what only it used.
void removeFace(FACE* face, BODY* body, ENTITY_LIST& strandedVertices) {
  for (LOOP* loop : chain_from(face->loop())) {
    for (COEDGE* coedge : loop->coedges()) {
      EDGE* edge = coedge->edge();
      // The users of the edge are collected before its link is cleared. The remaining ones are
      // then attached again one by one, which leaves the removed coedge out.
      std::vector<COEDGE*> others = coedgesOf(edge);
      std::erase(others, coedge);
      edge->set_coedge(nullptr);
      for (COEDGE* other : others) other->attach_to(edge);
      body->bury(coedge);
      if (!others.empty()) continue;
      // Whether these vertices are still needed is not known yet, as other edges may meet there.
      // removeFaces decides once all the faces are gone.
      strandedVertices.add({edge->start(), edge->end()});
      body->bury(edge);
    }
    body->bury(loop);
  }
  SHELL* shell = face->shell();
  std::vector<FACE*> others = chain_from(shell->face());
  std::erase(others, face);
  // The shell may be left without a face here; removeFaces clears such shells away afterwards.
  shell->set_face(chainUp(others));
  body->bury(face);
}

// Buries the links that isEmpty picks out, chains the rest together again and returns the new
// start of the chain.
template <class T, class IsEmpty>
T* withoutEmpty(T* first, BODY* body, IsEmpty isEmpty) {
  std::vector<T*> kept;
  for (T* link : chain_from(first)) isEmpty(link) ? body->bury(link) : kept.push_back(link);
  return chainUp(kept);
}

void removeFaces(std::span<FACE* const> faces, BODY* body) {
  ENTITY_LIST stranded;
  for (FACE* face : faces) removeFace(face, body, stranded);
  for (EDGE* edge : entities_of<EDGE>(body)) {
    for (VERTEX* vertex : {edge->start(), edge->end()}) {
      // A vertex points to one of its edges, and that one may just have been buried. Any surviving
      // edge takes its place, so a vertex that still points to a lost edge afterwards is used by
      // none. Take two adjacent faces off a cube: their common edge goes, but its two vertices
      // each keep another edge and stay.
      if (vertex->edge()->is_lost()) vertex->set_edge(edge);
    }
  }
  for (VERTEX* vertex : stranded.array<VERTEX>()) {
    if (vertex->edge()->is_lost()) body->bury(vertex);
  }
  // Shells go before lumps, because a lump counts as empty only once its empty shells have been
  // taken out.
  for (LUMP* lump : chain_from(body->lump())) {
    lump->set_shell(
        withoutEmpty(lump->shell(), body, [](const SHELL* shell) { return !shell->face() && !shell->wire(); }));
  }
  body->set_lump(withoutEmpty(body->lump(), body, [](const LUMP* lump) { return !lump->shell(); }));
}

outcome setSides(BODY* body, SIDESBIT sides) {
  return apiCall([&] {
    requireAlive(body);
    for (FACE* face : entities_of<FACE>(body)) {
      face->set_sides(sides);
      face->set_cont(BOTH_OUTSIDE);
    }
  });
}

TopoDS_Face coverOf(const TopoDS_Wire& wire) {
  require(BRep_Tool::IsClosed(wire), API_BAD_ARGUMENT, "the wire is not closed");
  const BRepBuilderAPI_FindPlane found(wire, std::max(SPAresabs, 10 * Precision::Confusion()));
  require(found.Found(), API_BAD_ARGUMENT, "the wire is not planar");
  const gp_Ax3 frame = found.Plane()->Position();
  // The last argument stops OCCT from turning the face to suit the wire, so the area may come out
  // negative.
  const auto faceOn = [&](const gp_Ax3& place) { return BRepBuilderAPI_MakeFace(gp_Pln(place), wire, false).Face(); };
  const TopoDS_Face face = faceOn(frame);
  // A negative area means that the wire runs clockwise about the plane's normal. Building on the
  // plane with its normal reversed makes it run anticlockwise.
  return areaOf(face) > 0 ? face : faceOn(gp_Ax3(frame.Location(), frame.Direction().Reversed(), frame.XDirection()));
}

}  // namespace

outcome api_sheet_from_ff(std::span<FACE* const> faces, BODY*& sheet) {
  sheet = nullptr;
  return apiCall([&] {
    const SPAtransf transform = get_owner_transf(commonRootOf(faces));
    Held<BODY> copy = copyFaces(faces);
    // The placement is worked into the copied geometry, so that the sheet lies in the world where
    // the faces were.
    transformGeometry(copy.get(), transform);
    sheet = copy.release();
  });
}

outcome api_unhook_face(FACE* face, BODY*& piece) {
  ENTITY_LIST pieces;
  outcome result = api_unhook_faces({face}, pieces);
  piece = entity_cast<BODY>(pieces.first());
  return result;
}

outcome api_unhook_faces(const ENTITY_LIST& faces, ENTITY_LIST& pieces) {
  return apiCall([&] {
    const std::vector<FACE*> all = faces.array<FACE>();
    BODY* body = bodyOf(commonRootOf(all));
    std::vector<Held<BODY>> made;
    // Faces that are connected to each other come out as one piece. The members are positions in
    // the list of all faces.
    for (const std::vector<int>& members : connectedGroups(std::vector<TOPOLOGY*>(all.begin(), all.end()))) {
      std::vector<FACE*> group;
      for (int member : members) group.push_back(all[member]);
      made.push_back(copyFaces(group));
    }
    // The copies must be finished first, because this buries the originals. If copying fails, the
    // body has not been touched.
    removeFaces(all, body);
    for (Held<BODY>& piece : made) pieces.add(piece.release());
  });
}

outcome api_body_to_1d(BODY* body) { return setSides(body, SINGLE_SIDED); }

outcome api_body_to_2d(BODY* body) { return setSides(body, DOUBLE_SIDED); }

outcome api_reverse_body(BODY* body) {
  return apiCall([&] {
    requireAlive(body);
    std::ranges::for_each(entities_of<FACE>(body), reverseFace);
  });
}

outcome api_reverse_face(FACE* face) {
  return apiCall([&] {
    requireAlive(face);
    reverseFace(face);
  });
}

outcome api_cover_wires(BODY* body, ENTITY_LIST& faces) {
  return apiCall([&] {
    require(is_wire_body(body), API_BAD_ARGUMENT, "the body is not a wire");
    // The cover is built on a copy of the twin, so the body itself changes only at adopt, after
    // the new sheet has passed its check.
    const Twin twin = twinOf(body).alterableCopy();
    std::vector<TopoDS_Face> covers;
    for (const TopoDS_Wire& wire : wiresOf(twin.shape())) covers.push_back(coverOf(wire));
    require(!covers.empty(), API_BAD_ARGUMENT, "the wire has no edges");
    const TopoDS_Shape sheet = compoundOf(covers);
    requireSound(sheet);
    adopt({{body, &twin}}, sheet, {}, {.newSides = DOUBLE_SIDED});
    api_get_faces(body, faces);
  });
}
