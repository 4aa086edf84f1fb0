#include <algorithm>

#include <BRepAlgoAPI_Cut.hxx>

#include "edit/edits.h"
#include "edit/neighbours.h"
#include "kernel/query.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

// Makes the body what is left of `blank` without `tool`. Both may be the body's own shape.
void adoptDifference(BODY* body, const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  BRepAlgoAPI_Cut algorithm;
  runOnOperands(algorithm, blank, tool);
  require(hasAny(algorithm.Shape(), TopAbs_SOLID), API_INVALID_RESULT, "no wall is left");
  requireSound(algorithm.Shape(), compoundOf({blank, tool}));
  adopt({{body, &twinOf(body)}}, algorithm.Shape(), historyOf(algorithm.History()));
}

// The wall lies between the body and its offset, in which the open faces stay where they are. Plugged faces are offset
// like the rest, and opened afterwards.
Draft withWalls(BODY* body, std::span<FACE* const> openFaces, const std::vector<FACE*>& plugged, double thickness) {
  std::vector<FACE*> walls = entities_of<FACE>(body);
  std::erase_if(walls,
                [&](FACE* face) { return std::ranges::count(openFaces, face) > std::ranges::count(plugged, face); });
  require(!walls.empty(), API_BAD_ARGUMENT, "every face is open");
  const Draft offset = withFacesOffset(body, walls, thickness);
  Draft draft(body);
  const Draft &inner = thickness < 0 ? offset : draft, &outer = thickness < 0 ? draft : offset;
  const TopoDS_Shape cavity = twinOf(inner.body()).shape(), hull = twinOf(outer.body()).shape();
  std::vector<TopoDS_Shape> plugs;
  for (const FACE* face : plugged) {
    requireAlive(inner.of(face));
    plugs.push_back(slabOver(std::vector{inner.of(face)}, std::abs(thickness)));
  }

  adoptDifference(draft.body(), hull, cavity);
  const double whole = volumeOf(hull);
  require(std::abs(whole - volumeOf(cavity) - volumeOf(twinOf(draft.body()).shape())) < 1e-5 * whole, EDIT_FACES_CROSS,
          "the cavity breaks through the wall");
  for (const TopoDS_Shape& plug : plugs) adoptDifference(draft.body(), twinOf(draft.body()).shape(), plug);
  return draft;
}

}  // namespace

Draft hollowed(BODY* body, std::span<FACE* const> openFaces, double thickness) {
  // A wall that runs smoothly into an open face may never meet it once it is offset.
  std::vector<FACE*> smoothlyBounded;
  std::ranges::copy_if(openFaces, back_inserter(smoothlyBounded),
                       [](const FACE* face) { return std::ranges::any_of(entities_of<EDGE>(face), isSmooth); });
  const auto plainly = [&] { return withWalls(body, openFaces, {}, thickness); };
  if (smoothlyBounded.empty()) return plainly();
  return firstThatWorks({plainly, [&] { return withWalls(body, openFaces, smoothlyBounded, thickness); }});
}

}  // namespace kernel::edit
