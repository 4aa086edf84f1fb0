/*
 * Checks bodies of revolution by comparing their measured volume, area and centroid with closed
 * formulas, and checks refusals by status code and an unchanged snapshot. The fixture's helper
 * gives createRevolvedObject a profile placed by put() and an axis, while some tests call revolve
 * on the geometry directly. Both routes write into the shared result, so a test has to measure it
 * before the next call replaces it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/query.h"
#include "mv/db/revolve_options.h"
#include "support/placed_test.h"
#include "support/running_module.h"

namespace {

// About the y axis.
class Revolution : public PlacedTest {
 protected:
  // The axis point is a local variable because the call can move it. The final false leaves the
  // profile where it is.
  Mvad::ErrorStatus revolve(const MvDbEntityPtr& profile, double angle, bool solid = true, double startAngle = 0) {
    MvGePoint3d axisPoint = at(0, 0, 0);
    return result->createRevolvedObject(put(profile).get(), axisPoint, along(0, 2, 0), angle, startAngle, options,
                                        solid, false);
  }

  MvDbRevolveOptions options;
};

// The first rectangle has area 6 at distance 3, so its moment is 18. The bulge of 1 makes a half
// disc of radius 3, with moment 2/3 * 27 = 18. A hole is subtracted: 24 * 5 - pi * 4.
TEST_P(Revolution, HasTheVolumeOfPappus) {
  const struct {
    MvDbEntityArray curves;
    double moment;  // the area times the distance of its centroid from the axis
  } profiles[] = {
      {{newRectangle(2, 0, 4, 3)}, 18},
      {{newRectangle(-2, 0, 0, 3)}, 6},
      {{newPolyline({{0, 0}, {0, 4}, {3, 0}}, true)}, 6},
      {{newPolyline({{0, -3, 1}, {0, 3}}, true)}, 18},
      {{placed(newEllipse(2, 1), MvGeMatrix3d::translation({5, 0, 0}))}, 10 * kPi},
      {{newRectangle(2, 0, 8, 4), newCircle(1, {4, 2, 0})}, 120 - 4 * kPi},
  };
  for (const auto& [curves, moment] : profiles) {
    for (const double angle : {1.0, -4.0, kTwoPi}) {
      SCOPED_TRACE(testing::Message() << moment << " " << angle);
      ASSERT_EQ(result->revolve(put(newRegion(curves)).get(), at(0, 7, 0), along(0, 1, 0), angle), Mvad::eOk);
      EXPECT_TRUE(isSolidOfVolume(result, moment * std::abs(angle)));
      ASSERT_EQ(revolve(curves.size() == 1 ? curves[0] : MvDbEntityPtr(newRegion(curves)), angle), Mvad::eOk);
      EXPECT_TRUE(isSolidOfVolume(result, moment * std::abs(angle)));
    }
  }
}

// Three whole turns count as one full turn, not as none; 5 * pi leaves half a turn and so half the
// volume.
TEST_P(Revolution, OfACircleIsATorusAndDropsWholeTurns) {
  ASSERT_EQ(revolve(newCircle(1, {3, 0, 0}), 6 * kPi), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 6 * kPi * kPi));
  EXPECT_EQ(countsOf(result), (Counts{1, 0, 0}));
  EXPECT_TRUE(is_toroidal_face(entities_of<FACE>(result->body()).front()));
  ASSERT_EQ(revolve(newCircle(1, {3, 0, 0}), 5 * kPi), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 3 * kPi * kPi));
}

TEST_P(Revolution, OfAnOpenCurveIsASheetUnlessClosedToTheAxis) {
  const MvDbEntityPtr slant = newLine({3, 0, 0}, {6, 4, 0});
  ASSERT_EQ(revolve(slant, kTwoPi), Mvad::eOk);
  EXPECT_EQ(result->getBodyKind(), BodyKind::kSheet);
  EXPECT_TRUE(isClose(areaOf(result), 45 * kPi));
  // Perimeter 10 at distance 3 turned by 1 gives 30. Two end faces would add 12, so a surface has
  // none.
  ASSERT_EQ(revolve(newRectangle(2, 0, 4, 3), 1, false), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(result), 30));
  // Closed to the axis, the slant bounds a frustum with radii 3 and 6 and height 4: 4 * pi / 3 *
  // (9 + 18 + 36) = 84 * pi.
  options.setCloseToAxis(true);
  ASSERT_EQ(revolve(slant, kTwoPi), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 84 * kPi));
}

TEST_P(Revolution, OfAHoleAsASurfaceLeavesAVoidInAFullTurn) {
  ASSERT_EQ(revolve(newRegion({newRectangle(2, 0, 6, 4), newCircle(1, {4, 2, 0})}), kTwoPi, false), Mvad::eOk);
  EXPECT_TRUE(isValid(result));
  EXPECT_TRUE(isClose(areaOf(result), 8 * kPi * (16 + kTwoPi)));
}

TEST_P(Revolution, FromAStartAngleTurnsTheProfileOnlyWhenAsked) {
  for (const bool adjust : {false, true}) {
    const MvDbEntityPtr profile = put(newCircle(1, {3, 5, 0}));
    MvGePoint3d axisPoint = at(0, 0, 0);
    ASSERT_EQ(
        result->createRevolvedObject(profile.get(), axisPoint, along(0, 2, 0), kPi, kHalfPi, options, true, adjust),
        Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, 3 * kPi * kPi));
    // The sweep runs from a quarter to three quarters of a turn, so its middle points along -x.
    EXPECT_TRUE(isAt(centroidOf(result), at(-(3 + 1.0 / 12) * 2 / kPi, 5, 0)));
    EXPECT_TRUE(isAt(MvDbCircle::cast(profile)->center(), adjust ? at(0, 5, -3) : at(3, 5, 0)));
    EXPECT_TRUE(isAt(axisPoint, at(0, adjust ? 5 : 0, 0)));
  }
}

TEST_P(Revolution, ThatFailsKeepsTheBody) {
  result = newBox(1, 2, 3);
  const std::string before = snapshotOf(result);
  const MvDbEntityPtr across = newRectangle(-1, 0, 3, 2), beside = put(newRegion({newRectangle(1, 0, 3, 2)}));
  EXPECT_EQ(revolve(across, 1), Mvad::eInvalidInput);
  EXPECT_EQ(revolve(newRegion({across}), kTwoPi), Mvad::eInvalidInput);
  EXPECT_EQ(revolve(newCircle(1, {3, 0, 0}), 1, true, NAN), Mvad::eInvalidInput);
  EXPECT_EQ(result->revolve(put(newRegion({across})).get(), at(0, 0, 0), along(0, 1, 0), 1), Mvad::eInvalidInput);
  // The limit on the angle lies between 1e-6 and 2e-6 in magnitude, as the last call shows.
  EXPECT_EQ(result->revolve(beside.get(), at(0, 0, 0), along(0, 1, 0), 1e-6), Mvad::eModelingFailure);
  EXPECT_EQ(result->revolve(beside.get(), at(0, 0, 0), {}, 1), Mvad::eModelingFailure);
  EXPECT_EQ(result->revolve(nullptr, at(0, 0, 0), along(0, 1, 0), 1), Mvad::eModelingFailure);
  EXPECT_EQ(snapshotOf(result), before);
  // This call succeeds and replaces the body, so it has to follow the snapshot comparison.
  EXPECT_EQ(result->revolve(beside.get(), at(0, 0, 0), along(0, 1, 0), -2e-6), Mvad::eOk);
}

INSTANTIATE_PLACED(Revolution);

}  // namespace
