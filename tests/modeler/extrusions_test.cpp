#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/entity_edits.h"
#include "kernel/query.h"
#include "mv/db/sweep_options.h"
#include "support/placed_test.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

// An outline moved inwards by d encloses area - perimeter d + corners d^2.
struct Profile {
  const char* name;
  MvDbEntityArray curves;
  double area, perimeter, corners;
  bool analytic = true;

  double volume(double height, double taper) const {
    const double inset = height * std::tan(taper);
    return height * (area - perimeter * inset / 2 + corners * inset * inset / 3);
  }
  double wallArea(double height, double taper) const {
    return height / std::cos(taper) * (perimeter - corners * height * std::tan(taper));
  }
  double tolerance() const { return analytic ? 1e-6 : 1e-5; }
};

std::vector<Profile> profiles() {
  const MvDbEntityPtr parabolas = newSpline({{1, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 0, 0}}, 2);
  return {
      {"rectangle", {newRectangle(1, 1, 5, 4)}, 12, 14, 4},
      {"circle", {newCircle(2)}, 4 * kPi, 4 * kPi, kPi},
      {"clockwise L", {newPolyline({{0, 0}, {0, 5}, {2, 5}, {2, 2}, {6, 2}, {6, 0}}, true)}, 18, 22, 4},
      {"slot", {newPolyline({{0, 0}, {4, 0, 1}, {4, 2}, {0, 2, 1}}, true)}, 8 + kPi, 8 + kTwoPi, kPi},
      {"ellipse", {newEllipse(3, 2)}, 6 * kPi, 15.8654395893, kPi, false},
      {"spline", {parabolas}, 10.0 / 3, 4 + 4 * std::asinh(1) / std::sqrt(2), kPi, false},
      {"holes",
       {newRectangle(0, 0, 10, 6), newCircle(1, {2, 3, 0}), newRectangle(6, 2, 8, 4)},
       56 - kPi,
       40 + kTwoPi,
       -kPi},
  };
}

bool hasSplineFace(const Geometry& geometry) {
  return std::ranges::any_of(entities_of<FACE>(geometry->body()), is_spline_face);
}

class Extrusion : public PlacedTest {
 protected:
  static MvDbRegionPtr region(const MvDbEntityArray& curves) { return MvDbRegion::cast(put(newRegion(curves))); }

  Mvad::ErrorStatus extrude(const MvDbEntityPtr& profile, const MvGeVector3d& direction, double draft = 0,
                            bool solid = true) {
    MvDbSweepOptions options;
    options.setDraftAngle(draft);
    return result->createExtrudedObject(put(profile).get(), placement() * direction, options, solid, false);
  }

  void expectExtruded(const Profile& profile, double height, double taper, bool solid) {
    if (solid) {
      EXPECT_TRUE(isSolidOfVolume(result, profile.volume(std::abs(height), taper), profile.tolerance()));
    } else {
      EXPECT_TRUE(isValid(result));
      EXPECT_EQ(result->getBodyKind(), BodyKind::kSheet);
      EXPECT_TRUE(isClose(areaOf(result), profile.wallArea(std::abs(height), taper), profile.tolerance()));
    }
    const MvDbExtents extents = extentsOf(unplaced());
    EXPECT_NEAR(extents.minPoint().z + extents.maxPoint().z, height, 1e-5);
    EXPECT_FALSE(profile.analytic && hasSplineFace(result));
  }
};

struct Way {
  double height, taper;
  bool solid;
};

constexpr Way kWays[] = {{2, 0, true},    {-2, 0, false},  {2, 0.1, false},
                         {-2, 0.1, true}, {2, -0.1, true}, {-2, 0.1, false}};

TEST_P(Extrusion, OfRegionsByHeight) {
  for (const Profile& profile : profiles()) {
    const MvDbRegionPtr flat = region(profile.curves);
    MvGeVector3d normal;
    flat->getNormal(normal);
    for (const auto [height, taper, solid] : kWays) {
      SCOPED_TRACE(testing::Message() << profile.name << " " << height << " " << taper << " " << solid);
      ASSERT_EQ(result->extrude(flat.get(), height, taper, solid), Mvad::eOk);
      expectExtruded(profile, height * normal.dotProduct(along(0, 0, 1)), taper, solid);
    }
  }
}

TEST_P(Extrusion, OfEntitiesByDirection) {
  for (const Profile& profile : profiles()) {
    const MvDbEntityPtr entity =
        profile.curves.size() == 1 ? profile.curves[0] : MvDbEntityPtr(newRegion(profile.curves));
    for (const auto [height, taper, solid] : kWays) {
      SCOPED_TRACE(testing::Message() << profile.name << " " << height << " " << taper << " " << solid);
      ASSERT_EQ(extrude(entity, {0, 0, height}, taper, solid), Mvad::eOk);
      expectExtruded(profile, height, taper, solid);
    }
  }
}

TEST_P(Extrusion, RunsForwardAlongAFlatSlantThatEndsAboveTheOutline) {
  ASSERT_EQ(extrude(newCircle(10), {10, 0, 1}), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 100 * kPi));
  EXPECT_TRUE(isAt(centroidOf(result), at(5, 0, 0.5)));
}

TEST_P(Extrusion, OfOpenCurvesGivesSheets) {
  ASSERT_EQ(extrude(newArc(2, 0, kPi), {0, 0, 3}), Mvad::eOk);
  EXPECT_TRUE(isValid(result));
  EXPECT_TRUE(isClose(areaOf(result), 6 * kPi));
  ASSERT_EQ(extrude(newLine({}, {4, 0, 0}), {1, 3, 0}), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(result), 12));
  ASSERT_EQ(extrude(new3dPolyline({{}, {3, 0, 1}, {3, 4, 0}, {5, 4, 7}}, false), {0, 0, -2}), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(result), 18));
}

TEST_P(Extrusion, OfAPlaneSurfaceRecordsItsSystem) {
  const MvDbEntityPtr surface = put(entityOf<MvDbPlaneSurface>(regionOf({newRectangle(1, 1, 5, 3)})));
  MvDbSweepOptions options;
  ASSERT_EQ(result->createExtrudedObject(surface.get(), along(0, 0, 3), options, true, true), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 24));
  MvGeMatrix3d system;
  ASSERT_TRUE(options.getSweepEntityTransform(system));
  EXPECT_TRUE(isAt(system * MvGePoint3d(0, 0, 1), at(3, 2, 1)));
}

TEST_P(Extrusion, ToTheApexGivesAConeAndBeyondItFails) {
  ASSERT_EQ(result->extrude(region({newCircle(2)}).get(), 2, kPi / 4, true), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 8 * kPi / 3));
  const std::string before = snapshotOf(result);
  EXPECT_EQ(result->extrude(region({newCircle(2)}).get(), 5, kPi / 4, true), Mvad::eModelingFailure);
  EXPECT_EQ(extrude(newRectangle(0, 0, 2, 6), {0, 0, 5}, kPi / 4), Mvad::eModelingFailure);
  EXPECT_EQ(snapshotOf(result), before);
}

TEST_P(Extrusion, AlongAPathThatIsBroughtToTheProfile) {
  const MvDbRegionPtr square = region({newRectangle(-1, -1, 1, 1)});
  const auto upright = [](const MvDbEntityPtr& path) {
    return placed(path, MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0}));
  };
  const struct {
    MvDbEntityPtr path;
    double taper, volume;
    MvGePoint3d centroid;
  } cases[] = {
      {newLine({7, 8, 2}, {7, 8, 7}), 0, 20, {0, 0, 2.5}},
      {newLine({7, 8, -7}, {7, 8, -2}), 0, 20, {0, 0, -2.5}},
      // A circle would start elsewhere once it is turned, and a path is brought to the profile by its start.
      {upright(newPolyline({{0, 0, 1}, {-10, 0, 1}}, true)), 0.3, 40 * kPi, {-5, 0, 0}},
      {new3dPolyline({{}, {0, 0, 4}, {4, 0, 4}, {4, 0, 8}}, false), 0, 48, {2, 0, 4}},
      {new3dPolyline({{4, 0, 8}, {4, 0, 4}, {0, 0, 4}, {}}, false), 0, 48, {2, 0, 4}},
      {new3dPolyline({{}, {0, 0, 1}, {0, 0, 2}}, false), std::atan(0.25), 14.0 / 3, {0, 0, 11.0 / 14}},
      {new3dPolyline({{0, 0, 2}, {0, 0, 1}, {}}, false), std::atan(0.25), 14.0 / 3, {0, 0, 11.0 / 14}},
      {newLine({}, {0, 0, 2}), -std::atan(0.25), 14.0 / 3, {0, 0, 11.0 / 14}},
      {newLine({0, 0, 2}, {}), -std::atan(0.25), 14.0 / 3, {0, 0, 11.0 / 14}},
  };
  for (const auto& [path, taper, volume, centroid] : cases) {
    SCOPED_TRACE(volume);
    ASSERT_EQ(result->extrudeAlongPath(square.get(), put(path).get(), taper, true), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, volume));
    EXPECT_TRUE(isAt(centroidOf(result), placement() * centroid));
  }
}

INSTANTIATE_PLACED(Extrusion);

TEST(Extrusions, RefuseBadInputAndKeepTheBody) {
  const Geometry held = newBox(1, 2, 3);
  const std::string before = snapshotOf(held);
  const MvDbRegionPtr square = newRegion({newRectangle(-1, -1, 1, 1)});
  EXPECT_EQ(held->extrude(square.get(), 1e-6, 0, true), Mvad::eModelingFailure);
  EXPECT_EQ(held->extrude(square.get(), INFINITY, 0, true), Mvad::eModelingFailure);
  EXPECT_EQ(held->extrude(square.get(), 1, NAN, true), Mvad::eModelingFailure);
  EXPECT_EQ(held->extrude(square.get(), 1, -1.5707953267948966, true), Mvad::eModelingFailure);
  EXPECT_EQ(held->extrude(nullptr, 1, 0, true), Mvad::eModelingFailure);
  EXPECT_EQ(held->extrude(MvDbRegion::createObject().get(), 1, 0, true), Mvad::eInvalidInput);

  EXPECT_EQ(held->extrudeAlongPath(square.get(), newLine({}, {0, 0, 1}).get(), 2, true), Mvad::eInvalidInput);
  EXPECT_EQ(held->extrudeAlongPath(square.get(), nullptr, 0, true), Mvad::eInvalidInput);
  EXPECT_EQ(held->extrudeAlongPath(square.get(), MvDbRay::createObject().get(), 0, true), Mvad::eInvalidInput);
  const auto tooTight = new3dPolyline({{}, {0, 0, 4}, {0.5, 0, 4}, {0.5, 0, 1}}, false);
  EXPECT_EQ(held->extrudeAlongPath(square.get(), tooTight.get(), 0, true), Mvad::eModelingFailure);

  MvDbSweepOptions options;
  const auto bowTie = newPolyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true);
  EXPECT_EQ(held->createExtrudedObject(bowTie.get(), {0, 0, 1}, options, true, false), Mvad::eInvalidInput);
  EXPECT_EQ(held->createExtrudedObject(square.get(), {}, options, true, false), Mvad::eInvalidInput);
  EXPECT_EQ(held->createExtrudedObject(square.get(), {1, 0, 0}, options, true, false), Mvad::eModelingFailure);
  EXPECT_EQ(snapshotOf(held), before);
}

// A block of 4 x 4 x 4 with its top at z = 0, whose place is a transform of its body.
class PressPull : public PlacedTest {
 protected:
  void SetUp() override { renew(); }
  void renew() {
    result = copyOf(block);
    ASSERT_TRUE(transformEntityOnly(result->body(), placement()));
  }

  const Geometry block = newBox({-2, -2, -4}, {2, 2, 0});
  const MvDbSubentId top = faceAt(block, {0, 0, 0}), side = faceAt(block, {2, 0, -2});
};

TEST_P(PressPull, ByADistance) {
  const double frustum = (16 + 12 + 9) * 2.0 / 3, taper = std::atan(0.25);
  const struct {
    MvDbSubentIdArray faces;
    double distance, taper, volume;
    int faceCount;
  } cases[] = {
      {{top}, 2, 0, 96, 6},
      {{top}, -1, 0, 48, 6},
      {{top}, 0, 0, 64, 6},
      {{top}, 2, taper, 64 + frustum, 10},
      {{top}, -2, taper, 64 - frustum, 10},
      {{top, side}, 1, 0, 96, 8},
  };
  for (const auto& [faces, distance, angle, volume, faceCount] : cases) {
    SCOPED_TRACE(volume);
    renew();
    ASSERT_EQ(result->extrudeFacesByDistance(faces, distance, angle), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, volume));
    EXPECT_EQ(countsOf(result).faces, faceCount);
  }
}

TEST_P(PressPull, AlongAPath) {
  const struct {
    MvDbEntityPtr path;
    double volume;
  } cases[] = {
      {newLine({9, 9, 1}, {10, 9, 4}), 64 + 48},
      {newLine({0, 0, 3}, {}), 64 + 48},
      {newLine({}, {0, 0, -1}), 48},
      {newLine({0, 0, -1}, {}), 48},
      {placed(newArc(6, 0, kHalfPi, {-6, 0, 0}), MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0})), 64 + 48 * kPi},
      {new3dPolyline({{}, {0, 0, 5}, {5, 0, 5}}, false), 64 + 160},
  };
  for (const auto& [path, volume] : cases) {
    SCOPED_TRACE(volume);
    renew();
    ASSERT_EQ(result->extrudeFacesAlongCurve({top}, put(path).get()), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, volume));
  }
}

TEST_P(PressPull, OfAFaceWithAHoleAndOfAPocketsFloor) {
  const Geometry cup = differenceOf(newCylinder(3, 4, {0, 0, -2}), newCylinder(1, 3));
  result = transformed(cup, placement());
  ASSERT_EQ(result->extrudeFacesByDistance({faceAt(cup, {0, 0, 0})}, 1, 0), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 42.5 * kPi));
  for (const double distance : {1, -1, -3}) {
    result = transformed(cup, placement());
    ASSERT_EQ(result->extrudeFacesByDistance({faceAt(cup, {0, 0, -1.5})}, distance, 0), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, (34.5 + std::max(distance, -2.5)) * kPi));
  }
}

TEST_P(PressPull, ThatFailsKeepsTheBody) {
  const ShownMessages shown;
  const std::string before = snapshotOf(result);
  EXPECT_EQ(result->extrudeFacesByDistance({top}, 5, 1), Mvad::eModelingFailure);
  EXPECT_EQ(result->extrudeFacesByDistance({top}, -4, 0), Mvad::eModelingFailure);
  EXPECT_EQ(result->extrudeFacesByDistance({edgeAt(block, {2, 0, 0})}, 1, 0), Mvad::eInvalidInput);
  EXPECT_EQ(result->extrudeFacesAlongCurve({top}, nullptr), Mvad::eInvalidInput);
  const MvDbEntityPtr tooTight = put(new3dPolyline({{}, {0, 0, 4}, {1, 0, 4}, {1, 0, 1}}, false));
  EXPECT_EQ(result->extrudeFacesAlongCurve({top}, tooTight.get()), Mvad::eModelingFailure);
  EXPECT_TRUE(shown.texts.empty());
  EXPECT_EQ(result->extrudeFacesAlongCurve({top}, put(newLine({}, {9, 0, 0})).get()), Mvad::eModelingFailure);
  EXPECT_EQ(shown.texts.size(), 1U);
  EXPECT_EQ(snapshotOf(result), before);

  // A sheet cannot be united with the solid that its face sweeps.
  const Geometry sheet = sheetOfFaces(block, {1, 2});
  EXPECT_EQ(sheet->extrudeFacesByDistance({{MvDb::kFaceSubentType, 1}}, 1, 0), Mvad::eModelingFailure);
  EXPECT_EQ(newSphere(1)->extrudeFacesByDistance({{MvDb::kFaceSubentType, 1}}, 1, 0), Mvad::eInvalidInput);
  EXPECT_EQ(emptyGeometry()->extrudeFacesByDistance({top}, 1, 0), Mvad::eModelingFailure);
}

INSTANTIATE_PLACED(PressPull);

}  // namespace
