/*
 * Builds the solids that the display tests draw, from primitives, boolean operations, a skinned
 * spline body and stored files. sampleShapes() gathers them under names that say what is awkward
 * about each. The helpers before it make the shapes that take more than one expression.
 */
#include "sample_shapes.h"

#include "kernel/edges.h"
#include "kernel/skin.h"
#include "kernel/transform.h"
#include "kernel/wires.h"
#include "runtime/owned.h"
#include "support/data_file.h"
#include "support/stored_text.h"

namespace {

// One closed spline face with a seam, between two caps.
Geometry vase() {
  OwnedEntityList sections;
  // Each row holds centre, major axis and the ratio of minor to major. Only the first spells out
  // its tuple, which fixes the element type for the braced rows. The sections lie at heights 0, 4
  // and 8.
  for (const auto& [centre, major, ratio] : {std::tuple(SPAposition(0, 0, 0), SPAvector(3, 0, 0), 1.0),
                                             {{1, 0, 4}, {4, 1, 0}, 0.6},
                                             {{0, 1, 8}, {2, 0, 0}, 0.9}}) {
    EDGE* edge = nullptr;
    BODY* wire = nullptr;
    // The full range from 0 to 2 pi closes the ellipse, so one edge is enough for a closed wire.
    check_outcome(api_mk_ed_ellipse(centre, {0, 0, 1}, major, ratio, 0, kTwoPi, edge));
    check_outcome(api_make_ewire({&edge, 1}, wire));
    sections.add(wire);
  }
  Owned<BODY> skin;
  check_outcome(api_skin_wires(sections.array<BODY>(), skin.out(), {}));
  return geometryOfBody(skin.get());
}

}  // namespace

Geometry placed(Geometry geometry, const SPAtransf& transform) {
  // Changes the body held by the geometry passed in, not a copy, so it is best given a solid that
  // nothing else uses.
  check_outcome(api_transform_entity(geometry->body(), transform));
  return geometry;
}

// Merges all drills first and cuts once. For a side of 4 the row stands at x = 2, 6, 10 and 14,
// its copies are moved by 4, 8 and 12 in y, and the plate measures 16 by 16 by 2. The drills run
// from z = -1 to 3, past both faces of the plate, so no drill end coincides with a face. A side of
// 1 skips both loops and leaves one hole.
Geometry perforatedPlate(int side) {
  Geometry row = newCylinder(1, 4, {2, 2, 1});
  for (int i = 1; i < side; ++i) row = unionOf(row, newCylinder(1, 4, {2.0 + 4 * i, 2, 1}));
  Geometry drills = row;
  for (int i = 1; i < side; ++i) drills = unionOf(drills, moved(row, {0, 4.0 * i, 0}));
  return differenceOf(newBox({0, 0, 0}, {4.0 * side, 4.0 * side, 2}), drills);
}

std::vector<std::pair<std::string, Geometry>> sampleShapes() {
  // Turned to lie along x, and at 20 long it passes right through the cylinder and the sphere,
  // which are 10 across.
  const Geometry crossDrill = rotated(newCylinder(2, 20), kPi / 2, {0, 1, 0});
  std::vector<std::pair<std::string, Geometry>> all{
      {"cross-drilled cylinder", differenceOf(newCylinder(5, 10), crossDrill)},
      {"drilled sphere", differenceOf(newSphere(5), moved(crossDrill, {0, 1, 1}))},
      {"half sphere across the poles", differenceOf(newSphere(5), newBox({-9, -9, -9}, {0, 9, 9}))},
      {"slanted cone", differenceOf(newCone(4, 0, 10), rotated(newBox(30, 30, 6, {0, 0, -5}), 0.3, {1, 1, 0}))},
      {"elliptic cone", newFrustum(5, 2, 0, 6)},
      {"elliptic cylinder", newFrustum(5, 2, 5, 6)},
      {"vase", vase()},
      {"drilled vase", differenceOf(vase(), moved(rotated(newCylinder(1, 20), kPi / 2, {0, 1, 0}), {0, 0, 4}))},
      {"sphere that touches a box at its poles", intersectionOf(newSphere(3, {1, 0, 0}), newBox(4, 5, 6))},
      {"apple", newTorus(2, 3)},
      {"bent tube", intersectionOf(newTorus(6, 2), newBox({0, 0, -9}, {9, 9, 9}))},
      {"notched torus", differenceOf(newTorus(6, 2), newSphere(2.5, {7, 0, 1}))},
      {"hollow box", differenceOf(newBox(9, 9, 9), newSphere(3))},
      {"mirrored", placed(newCone(3, 1, 4, {5, 0, 0}), reflect_transf({1, 1, 0}))},
      {"scaled", placed(newCone(3, 0, 4, {5, 0, 0}), scale_transf(3))},
      {"perforated plate", perforatedPlate(4)},
  };
  for (const char* file : {"cylinder.sat", "cone.sat", "sphere.sat", "torus.sat", "notched_sphere.sat",
                           "rounded_box.sat", "plate_with_attributes.sat", "moved_box.sat"}) {
    // The restored entities live until the end of this statement, so the body is still there while
    // the geometry is made from it. Only the first entity of a file is used.
    all.emplace_back(file, geometryOfBody(entity_cast<BODY>(Restored(dataFile(file)).entities.first())));
  }
  return all;
}
