/*
 * Builds the solids that the B-rep tests run over and gives access to their breps and subentity
 * ids. sampleSolids makes the shapes with solid operations, a twisted sweep and stored files, and
 * placedSampleSolids triples that list with transforms. Both build everything anew on each call,
 * so no test sees another's changes. brepOf and idOf throw when the library refuses, so their
 * results can be used without a check.
 */
#include "sample_bodies.h"

#include "geometry/entity_edits.h"
#include "kernel/sweep.h"
#include "mv/rx/stream.h"
#include "support/data_file.h"
#include "support/solid_checks.h"

namespace {

// Throws instead of using a test assertion, since a fatal one can only be used in functions that
// return void. The test framework reports the exception as a failure of the running test.
void require(bool holds) {
  if (!holds) throw MvError(Mvad::eModelingFailure);
}

// The top face of a solid of height 2, swept upwards with a twist: the walls are splines.
Geometry twistedFrom(const Geometry& solid) {
  // The point (0, 0, 1) picks the top face, so the solid has to be centred on the origin. The
  // sweep works on the body in place, hence the copy.
  const Owned<BODY> body = copyBody(sheetOfFaces(solid, {static_cast<int>(faceAt(solid, {0, 0, 1}).index())})->body());
  sweep_options options;
  options.set_twist_angle(1.5);
  // The path is 6 long and starts at z = 1, so the result reaches from z = 1 to z = 7.
  check_outcome(api_sweep_with_options(body.get(), SPAvector(0, 0, 6), options));
  return geometryOfBody(body.get());
}

}  // namespace

std::vector<SampleBody> sampleSolids() {
  // Drills two of the samples. It is long enough to pass right through them, and the tilt and the
  // shift of 0.5 keep it off their axes.
  const Geometry pipe = rotated(newCylinder(1, 20, {0, 0.5, 0}), 1.2, {0, 1, 0});
  // The third number of newFrustum sets the far end: 3 keeps the size, 1 tapers it and 0 makes an
  // apex. The apple is a torus whose tube radius 2 exceeds its ring radius 1, so it meets itself
  // on the axis.
  std::vector<SampleBody> solids = {
      {"pointed cone", newCone(2, 0, 3)},
      {"half a cone", differenceOf(newCone(2, 0, 3), newBox({0, -5, -5}, {5, 5, 5}))},
      {"elliptic frustum", newFrustum(3, 2, 1, 4)},
      {"elliptic cylinder", newFrustum(3, 2, 3, 4)},
      {"pierced cylinder", differenceOf(newCylinder(3, 8), pipe)},
      {"notched torus", differenceOf(newTorus(5, 2), newBox({0, 0, -5}, {9, 9, 5}))},
      {"ball, quartered at its poles", differenceOf(newSphere(2), newBox({0, 0, -5}, {5, 5, 5}))},
      {"ball, halved through its poles",
       differenceOf(newSphere(2), rotated(newBox({0, -5, -5}, {5, 5, 5}), 0.4, {0, 0, 1}))},
      {"ball, capped through one pole",
       differenceOf(newSphere(2), moved(rotated(newBox({0, -9, -9}, {9, 9, 9}), -0.5, {0, 1, 0}), {0, 0, 2}))},
      {"elliptic cone, cut aslant",
       differenceOf(newFrustum(3, 2, 0, 4), rotated(newBox({1, -9, -9}, {9, 9, 9}), 0.3, {0, 1, 1}))},
      {"conical pit", differenceOf(newBox(8, 8, 4, {0, 0, 1}), newFrustum(3, 2, 0, 4))},
      {"grooved cylinder", differenceOf(newCylinder(5, 6), newTorus(5, 1))},
      {"apple", newTorus(1, 2)},
      {"twisted bar", twistedFrom(newBox(3, 2, 2))},
      {"twisted oval, drilled", differenceOf(twistedFrom(newFrustum(3, 2, 3, 2)), moved(pipe, {0, 0, 4}))},
      {"hollow cube", hollowCube()},
      {"two lumps", unionOf(newBox(1, 2, 3), newSphere(1, {5, 0, 0}))},
      {"boxes that share an edge", unionOf(newBox({0, 0, 0}, {1, 1, 1}), newBox({1, 1, 0}, {2, 2, 1}))},
  };
  for (const char* name : {"cylinder.sat", "cone.sat", "sphere.sat", "torus.sat", "notched_sphere.sat",
                           "rounded_box.sat", "plate_with_attributes.sat", "moved_box.sat"})
    solids.push_back({name, geometryFrom(dataFile(name))});
  return solids;
}

std::vector<SampleBody> placedSampleSolids() {
  // The right-hand factor acts first: the body is turned about the origin and then shifted.
  const MvGeMatrix3d move = MvGeMatrix3d::translation({7, -20, 3}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3});
  std::vector<SampleBody> placed;
  for (const auto& [name, geometry] : sampleSolids()) {
    placed.push_back({name, geometry});
    placed.push_back({name + ", moved", withTransform(geometry, move)});
    // A factor of -2 on all three axes doubles each length and, with its negative determinant of
    // -8, turns the body inside out like a mirror.
    placed.push_back({name + ", mirrored", withTransform(geometry, move * MvGeMatrix3d::scaling(-2))});
  }
  return placed;
}

Geometry hollowCube() { return differenceOf(newBox(10, 10, 10), newSphere(3)); }

MvBrBrep brepOf(const Geometry& geometry) {
  MvBrBrep brep;
  require(geometry->attachBrep(brep));
  return brep;
}

MvDbSubentId idOf(const MvBrEntity& entity) {
  MvDbSubentId id;
  require(entity.getSubentId(id) == Mvad::eOk);
  return id;
}
