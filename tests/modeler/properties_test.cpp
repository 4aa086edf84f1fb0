/*
 * Checks what a body reports about itself and what it refuses to become. The first part compares
 * measured properties with values worked out by hand, mostly on bodies whose transform is kept
 * apart from their geometry, so that a query which forgets the transform fails. The second part
 * applies matrices and constructions, among them many that must be refused. A refusal is proved by
 * equal snapshots of the body before and after, because transformBy gives these tests no status to
 * look at.
 */
#include <algorithm>
#include <cmath>

#include "geometry/entity_edits.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/plane.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// The body keeps its own geometry and gets a transform, as stored bodies have.
Geometry placed(const Geometry& geometry, const MvGeMatrix3d& matrix) {
  // Changes the body it is given and returns the same handle, not a copy.
  EXPECT_TRUE(transformEntityOnly(geometry->body(), matrix));
  return geometry;
}

Geometry disc(double radius) {
  // The cylinder spans z from -2 to 0, so its top cap is the disc at the origin.
  const Geometry cylinder = newCylinder(radius, 2, {0, 0, -1});
  return sheetOfFaces(cylinder, {static_cast<int>(faceAt(cylinder, {0, 0, 0}).index())});
}

testing::AssertionResult areSamePoints(const MvGePoint3dArray& actual, const MvGePoint3dArray& expected) {
  const auto same = [](const MvGePoint3d& a, const MvGePoint3d& b) -> bool { return isAt(a, b); };
  // Order does not matter, but the number of points does: each expected point must be matched
  // once.
  if (std::is_permutation(actual.begin(), actual.end(), expected.begin(), expected.end(), same)) {
    return testing::AssertionSuccess();
  }
  testing::AssertionResult failure = testing::AssertionFailure() << "got";
  for (const MvGePoint3d& p : actual) failure << " (" << p.x << ", " << p.y << ", " << p.z << ")";
  return failure;
}

TEST(Properties, OfAnEmptyGeometry) {
  const Geometry empty = emptyGeometry();
  // Starts at 1 so that the zero below shows that getArea has written it. Of the queries here that
  // return a status, it alone succeeds on an empty geometry.
  double value = 1;
  MvGeMatrix3d matrix;
  MvGePlane plane;
  MvMassProperties mass;
  MvGePoint3dArray points;
  EXPECT_EQ(empty->getBodyKind(), BodyKind::kNone);
  EXPECT_EQ(empty->getPerimeter(value), Mvad::eModelingFailure);
  EXPECT_EQ(empty->getArea(value), Mvad::eOk);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(empty->getTransform(matrix));
  EXPECT_EQ(empty->getPlane(plane), Mvad::eInvalidInput);
  EXPECT_EQ(empty->getMassProperties(mass), Mvad::eInvalidInput);
  EXPECT_EQ(empty->getKeyPoints(points), Mvad::eInvalidInput);
  EXPECT_EQ(empty->getOsnapPoints(OsnapMode::kEnd, points), Mvad::eInvalidInput);
  EXPECT_EQ(extentsOf(empty).maxPoint(), MvGePoint3d::kOrigin);
}

TEST(Properties, InertiaIsAboutTheOriginAndPrincipalInertiaAboutTheCentroid) {
  const MvGeMatrix3d turn = MvGeMatrix3d::rotation(kPi / 6, MvGeVector3d::kZAxis);
  const MvGeMatrix3d placement = MvGeMatrix3d::translation({1, 2, 3}) * turn;
  // The same box twice: once with moved geometry, once with the move kept as a transform.
  for (const Geometry& box : {transformed(newBox(2, 4, 6), placement), placed(newBox(2, 4, 6), placement)}) {
    const MvMassProperties mass = massPropertiesOf(box);
    EXPECT_TRUE(isAt(mass.centroid, {1, 2, 3}));
    // The box has 48 * (2 * 2 + 4 * 4) / 12 = 80 about its own z axis, and its centroid lies at a
    // squared distance of 1 + 4 from the world's.
    EXPECT_TRUE(isClose(mass.moments[2], 80 + 48 * 5));
    // Shifting the centroid to (1, 2) gives 48 * 1 * 2. The turn by 30 degrees adds the difference
    // of the second moments, 16 and 64, times sin * cos = sqrt(3) / 4.
    EXPECT_TRUE(isClose(mass.products[0], 48 * 2 + (16 - 64) * std::sqrt(3) / 4));
    EXPECT_TRUE(isClose(mass.products[1], 48 * 6));
    EXPECT_TRUE(isClose(mass.products[2], 48 * 3));
    for (int i = 0; i < 3; ++i) {
      // Column i of the rotation is where the box's own axis i points. The sign of a principal
      // axis is arbitrary, hence the absolute value below.
      const MvGeVector3d axis(turn(0, i), turn(1, i), turn(2, i));
      EXPECT_TRUE(isClose(mass.principalMoments[i], MvGeVector3d(208, 160, 80)[i]));
      EXPECT_TRUE(isClose(std::abs(mass.principalAxes[i].dotProduct(axis)), 1));
    }
    // The half sizes 1 and 2 turned by 30 degrees reach sqrt(0.75) + 1 in x and 0.5 + sqrt(3) in y
    // from the centroid.
    EXPECT_TRUE(isAt(mass.extents.maxPoint(), {2 + std::sqrt(0.75), 2.5 + std::sqrt(3), 6}));
  }
}

TEST(Properties, OfARegionInACoordinateSystemOfItsPlane) {
  // The rectangle from (1, 2) to (5, 4), looking up and down, in the world's plane and in a tilted one.
  const MvGePoint3dArray up = {{1, 2, 0}, {5, 2, 0}, {5, 4, 0}, {1, 4, 0}};
  // The same corners in reverse order turn the normal of the region over.
  const MvGePoint3dArray down = {up[3], up[2], up[1], up[0]};
  const MvGeMatrix3d tilt = MvGeMatrix3d::translation({3, 4, 5}) * MvGeMatrix3d::rotation(1, {1, 2, 2});
  for (const MvGePoint3dArray& corners : {up, down}) {
    for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tilt}) {
      const Geometry region = placed(newPolygon(corners), frame);
      MvGePoint3d origin;
      MvGeVector3d x, y, z;
      // The axes are passed in world coordinates but the results are read in that system, so the
      // values below hold for both frames.
      frame.getCoordSystem(origin, x, y, z);

      MvAreaProperties found;
      ASSERT_EQ(region->getAreaProperties(origin, x, y, found), Mvad::eOk);
      // The 4 by 2 rectangle has its centroid at (3, 3). About the axes 8 * 9 = 72 comes on top of
      // its own 4 * 2^3 / 12 = 8 / 3 and 2 * 4^3 / 12 = 32 / 3.
      const std::pair<double, double> values[] = {{found.perimeter, 12},
                                                  {found.area, 8},
                                                  {found.centroid.x, 3},
                                                  {found.centroid.y, 3},
                                                  {found.moments[0], 72 + 8.0 / 3},
                                                  {found.moments[1], 72 + 32.0 / 3},
                                                  {found.product, 72},
                                                  {found.principalMoments[0], 8.0 / 3},
                                                  {found.principalMoments[1], 32.0 / 3},
                                                  {std::abs(found.principalAxes[0].x), 1},
                                                  {found.radiiOfGyration[0], std::sqrt(9 + 1.0 / 3)},
                                                  {found.extentsLow.y, 2},
                                                  {found.extentsHigh.x, 5}};
      for (const auto& [actual, expected] : values) EXPECT_TRUE(isClose(actual, expected));

      // Refused in turn: an origin off the plane, an axis that is not of unit length, and axes
      // that are not perpendicular.
      EXPECT_EQ(region->getAreaProperties(origin + z, x, y, found), Mvad::eInvalidInput);
      EXPECT_EQ(region->getAreaProperties(origin, x * 2, y, found), Mvad::eInvalidInput);
      EXPECT_EQ(region->getAreaProperties(origin, x, (x + y).normal(), found), Mvad::eInvalidInput);
    }
  }
}

TEST(Properties, DoNotDependOnHowACurveIsParameterised) {
  // Weights 1, w, w * w give the same parabola for every w, and crowd it towards one end.
  const auto parabola =
      MvDbSpline::createObject(2, true, false, false, MvGePoint3dArray{{0, 0, 0}, {1, 3, 0}, {2, 0, 0}},
                               MvDoubleArray{0, 0, 0, 1, 1, 1}, MvDoubleArray{1, 200, 4e4}, 0, 1e-9);
  double area = 0;
  EXPECT_EQ(regionOf({parabola, newLine({0, 0, 0}, {2, 0, 0})})->getArea(area), Mvad::eOk);
  // The arch is 2 wide and 1.5 high, and a parabola fills two thirds of that box.
  EXPECT_TRUE(isClose(area, 2));
}

TEST(Properties, ThePlaneOfAFaceLooksOutOfItsSolid) {
  // A pocket's faces are reversed against their surfaces.
  const Geometry solid = differenceOf(newBox(4, 4, 4), newBox(2, 2, 2, {0, 0, 2}));
  const MvGeMatrix3d mirror = MvGeMatrix3d::mirroring(MvGePlane({0, 0, 5}, MvGeVector3d::kZAxis));
  for (const auto& [height, upwards] : {std::pair{1.0, 1.0}, {-2.0, -1.0}}) {
    const Geometry face = sheetOfFaces(solid, {static_cast<int>(faceAt(solid, {0, 0, height}).index())});
    MvGePlane plane;
    ASSERT_EQ(face->getPlane(plane), Mvad::eOk);
    EXPECT_EQ(plane.normal(), MvGeVector3d(0, 0, upwards));
    // Mirroring in z = 5 sends z to 10 - z and must turn the normal over as well. The face itself
    // is changed here, which is why each round cuts a new one.
    ASSERT_EQ(placed(face, mirror)->getPlane(plane), Mvad::eOk);
    EXPECT_EQ(plane.normal(), MvGeVector3d(0, 0, -upwards));
    EXPECT_TRUE(isClose(plane.pointOnPlane().z, 10 - height));
  }
  MvGePlane plane;
  // A solid with faces in several planes has no plane of its own.
  EXPECT_EQ(solid->getPlane(plane), Mvad::eInvalidInput);
}

TEST(Properties, OnlyOpenShapesHaveAPerimeter) {
  double perimeter = 0;
  // The scale sits in the body's transform and must count: radius 2 * 3 = 6 gives 12 pi.
  EXPECT_EQ(placed(disc(2), MvGeMatrix3d::scaling(3))->getPerimeter(perimeter), Mvad::eOk);
  EXPECT_TRUE(isClose(perimeter, 12 * kPi));
  EXPECT_EQ(newBox(1, 1, 1)->getPerimeter(perimeter), Mvad::eModelingFailure);
}

TEST(Properties, KeyPointsAreInTheWorld) {
  // Written for shapes near the origin and shifted by 10 in x. Round ends give their centres, a
  // cone not its apex, a pyramid its corners, a flat region its corners and the centre of its
  // hole, and a box without one side a single point in its middle.
  const std::pair<Geometry, MvGePoint3dArray> cases[] = {
      {newCylinder(1, 4), {{10, 0, -2}, {10, 0, 2}}},
      {newCone(1, 0, 4), {{10, 0, -2}}},
      {newSphere(1), {{10, 0, 0}}},
      {newPyramid(4, 1, 0, 2), {{11, 0, -1}, {10, 1, -1}, {9, 0, -1}, {10, -1, -1}, {10, 0, 1}}},
      {differenceOf(newPolygon({{-5, -5, 0}, {9, -5, 0}, {-5, 9, 0}}), disc(1)),
       {{5, -5, 0}, {19, -5, 0}, {5, 9, 0}, {10, 0, 0}}},
      {sheetOfFaces(newBox(2, 2, 2, {0, 3, 0}), {1, 2, 3, 4, 5}), {{10, 3, 0}}},
  };
  for (const auto& [shape, expected] : cases) {
    MvGePoint3dArray points;
    EXPECT_EQ(placed(shape, MvGeMatrix3d::translation({10, 0, 0}))->getKeyPoints(points), Mvad::eOk);
    EXPECT_TRUE(areSamePoints(points, expected));
  }
}

TEST(Properties, SnapPointsAreCentresAndApexes) {
  // An empty list is a valid answer with status eOk: a ball has no end, a cone no centre, a
  // truncated cone no apex, and a flat disc offers nothing here.
  const std::tuple<Geometry, OsnapMode, MvGePoint3dArray> cases[] = {
      {newSphere(1, {0, 1, 0}), OsnapMode::kCenter, {{10, 1, 0}}},
      {newSphere(1), OsnapMode::kEnd, {}},
      {newTorus(3, 1), OsnapMode::kCenter, {{10, 0, 0}}},
      {newCone(1, 0, 4), OsnapMode::kEnd, {{10, 0, 2}}},
      {newFrustum(1, 2, 0, 4), OsnapMode::kNear, {{10, 0, 2}}},
      {newCone(1, 0, 4), OsnapMode::kCenter, {}},
      {newCone(2, 1, 4), OsnapMode::kEnd, {}},
      {disc(1), OsnapMode::kCenter, {}},
  };
  for (const auto& [shape, mode, expected] : cases) {
    MvGePoint3dArray points;
    EXPECT_EQ(placed(shape, MvGeMatrix3d::translation({10, 0, 0}))->getOsnapPoints(mode, points), Mvad::eOk);
    EXPECT_TRUE(areSamePoints(points, expected));
  }
}

TEST(Transforms, GoIntoTheGeometryTogetherWithTheBodysOwn) {
  const MvGeMatrix3d own = MvGeMatrix3d::translation({1, 0, 0});
  const Geometry box = placed(newBox(1, 2, 3), own);
  MvGeMatrix3d matrix;
  ASSERT_TRUE(box->getTransform(matrix));
  EXPECT_EQ(matrix, own);

  box->transformBy(MvGeMatrix3d::rotation(kHalfPi, MvGeVector3d::kZAxis));
  EXPECT_FALSE(box->getTransform(matrix));
  // The box first spans x from 0.5 to 1.5 through its own transform. The quarter turn takes that
  // range to y, and the half width 1 of y to x.
  EXPECT_TRUE(isAt(extentsOf(box).maxPoint(), {1, 1.5, 1.5}));
}

TEST(Transforms, AMatrixThatIsNoMoveChangesNothing) {
  const Geometry box = newBox(1, 2, 3);
  const std::string before = snapshotOf(box);
  box->transformBy(MvGeMatrix3d::scaling(0));
  box->transformBy(MvGeMatrix3d::scaling(std::nan("")));
  box->transformBy(MvGeMatrix3d::translation({std::nan(""), 0, 0}));
  // A projection flattens space and has no inverse.
  box->transformBy(MvGeMatrix3d::projection(MvGePlane(), MvGeVector3d::kZAxis));
  EXPECT_EQ(snapshotOf(box), before);
}

// Sizes under a millionth are refused where bodies are made, so no scale makes them either.
TEST(Transforms, AScaleThatShrinksEdgesToNothingChangesNothing) {
  for (const Geometry& shape : {newBox(4, 6, 8), newSphere(3), differenceOf(newBox(8, 8, 8), newCylinder(2, 10))}) {
    const double volume = volumeOf(shape);
    const std::string before = snapshotOf(shape);
    // An edge of 4 would shrink to 4e-8, below the limit of a millionth.
    shape->transformBy(MvGeMatrix3d::scaling(1e-8));
    EXPECT_EQ(snapshotOf(shape), before);

    // Edges of 4e-5 are still allowed. The refused scale left no trace, so the volume changes by
    // (1e-5)^3 alone.
    shape->transformBy(MvGeMatrix3d::scaling(1e-5));
    EXPECT_TRUE(isSolidOfVolume(shape, volume * 1e-15, 1e-9));
  }
}

// Stretched or sheared, a sphere, a torus or a cylinder would become a shape of another kind. The body stays as it was.
TEST(Transforms, AMatrixThatStretchesOrShearsChangesNothing) {
  MvGeMatrix3d stretch, shear = MvGeMatrix3d::rotation(0.3, {1, 2, 3});
  stretch.setCoordSystem({1, 2, 3}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4});
  // Overwriting one entry of a rotation leaves its axes no longer perpendicular and of equal
  // length.
  shear(0, 1) = 0.5;
  // The box is refused too, although stretching alone would keep its faces flat.
  for (const Geometry& shape : {newBox(1, 1, 1), newSphere(1), newTorus(3, 1), newFrustum(2, 1, 1, 3)}) {
    const std::string before = snapshotOf(shape);
    for (const MvGeMatrix3d& matrix : {stretch, shear, MvGeMatrix3d::scaling(2) * stretch}) {
      shape->transformBy(matrix);
      // Moving a single face follows the same rule, and here the refusal also shows as a status.
      EXPECT_EQ(shape->transformFaces({{MvDb::kFaceSubentType, 1}}, matrix), Mvad::eModelingFailure);
      EXPECT_EQ(snapshotOf(shape), before);
    }
  }
}

// Far out, doubles cannot hold the least distance, so no scale or move takes geometry there.
TEST(Transforms, AMatrixThatTakesGeometryTooFarChangesNothing) {
  for (const Geometry& shape : {newBox(4, 6, 8), newSphere(3), newTorus(3, 1)}) {
    const double volume = volumeOf(shape);
    const std::string before = snapshotOf(shape);
    shape->transformBy(MvGeMatrix3d::scaling(1e9));
    shape->transformBy(MvGeMatrix3d::translation({0, 0, 2e9}));
    EXPECT_EQ(snapshotOf(shape), before);

    // This brings the shapes to a few times 1e8 from the origin, which is still allowed. The tests
    // thus close in on the limit from both sides.
    shape->transformBy(MvGeMatrix3d::scaling(1e8));
    EXPECT_TRUE(isSolidOfVolume(shape, volume * 1e24, 1e-9));
  }
}

}  // namespace

namespace {

// The same limit holds for whatever an operation makes.
TEST(Constructions, ThatReachTooFarChangeNothing) {
  using Construction = std::function<Mvad::ErrorStatus(const Geometry&)>;
  // Shared by the cases below through capture by reference, like the square, so both must outlive
  // the loop that calls them.
  const MvDbSubentIdArray top = {{MvDb::kFaceSubentType, 1}};
  const MvDbRegionPtr square = newRegion({newRectangle(0, 0, 1, 1)});
  const struct {
    const char* name;
    Construction make;
    double x = 0;
  } cases[] = {
      {"extrusion", [&](const Geometry& g) { return g->extrude(square.get(), 3e9, 0, true); }},
      {"sweep",
       [](const Geometry& g) {
         MvDbSweepOptions options;
         return g->createSweptObject(newCircle(1).get(), newLine({}, {0, 0, 3e9}).get(), options, true, false);
       }},
      {"revolution",
       [&](const Geometry& g) {
         // The square stays near the origin, but turning it about an axis at x = 2e9 would carry
         // it out to 4e9.
         return g->revolve(square.get(), {2e9, 0, 0}, {0, 1, 0}, kTwoPi);
       }},
      {"offset", [](const Geometry& g) { return g->offset(2e9); }},
      {"offset face", [&](const Geometry& g) { return g->offsetFaces(top, 3e9); }},
      {"offset near the limit", [](const Geometry& g) { return g->offset(2e6); }, 9.99e8},
      {"extruded face", [&](const Geometry& g) { return g->extrudeFacesByDistance(top, 3e9, 0); }},
  };
  for (const auto& [name, make, x] : cases) {
    SCOPED_TRACE(name);
    // A new body for each case, so that a change made by one cannot hide in the snapshot of the
    // next.
    const Geometry held = newBox(4, 6, 8, {x, 0, 0});
    const std::string before = snapshotOf(held);
    // Which error comes back is left open; only success is ruled out.
    EXPECT_NE(make(held), Mvad::eOk);
    EXPECT_EQ(snapshotOf(held), before);
  }
}

}  // namespace
