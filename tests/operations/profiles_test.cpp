/*
 * Checks how curves are judged and prepared before they become profiles, sweep curves or region
 * boundaries. Analysis yields kind, base point, direction, closedness and length; the checks
 * refuse unusable curves and can tell the user why; the loop and boundary helpers order loose
 * curves and test them for a common plane and for crossings. Expected values are worked out by
 * hand on small figures, and the analysis cases are tilted so that nothing rests on the world
 * axes.
 */
#include <numbers>

#include "mv/ge/line.h"
#include "mv/ge/plane.h"
#include "operations/curve_loops.h"
#include "operations/profile_analysis.h"
#include "operations/profile_checks.h"
#include "operations/region_boundaries.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/shown_messages.h"
#include "support/solid_checks.h"

namespace {

using std::numbers::pi;

const MvGeVector3d kUp = MvGeVector3d::kZAxis;

// The sides from (0, 0) to (2, 2) and from (2, 0) to (0, 2) cross at (1, 1).
MvDbEntityPtr figureOfEight() { return newPolyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true); }

TEST(ProfileAnalysis, FindsKindPlaceDirectionAndLength) {
  // A 4 by 4 square with a 1 by 2 hole centred at (2.5, 2): the area is 14, the centroid's x is
  // (16 * 2 - 2 * 2.5) / 14 = 27 / 14, and the length counts both loops, 16 + 6 = 22.
  const Geometry plate = regionOf({newRectangle(0, 0, 4, 4), newRectangle(2, 1, 3, 3)});
  const ProfileKind planar = ProfileKind::kPlanar, linear = ProfileKind::kLinear;
  // Closed curves have their centre as base point, open ones the point halfway along: (0, 1, 0)
  // for the half circle, and (-1, 0, 2) for the helix, half a turn round and half its height of 4
  // up. The helix unrolls to a slanted line, hence the hypotenuse of 2 * pi and 4. The spline with
  // all its control points on one line counts as linear.
  const std::vector<std::pair<MvDbEntityPtr, ProfileAnalysis>> cases{
      {newCircle(2, {1, 2, 3}), {planar, {1, 2, 3}, kUp, true, 4 * pi}},
      {newArc(1, 0, pi), {planar, {0, 1, 0}, kUp, false, pi}},
      {newRectangle(0, 0, 4, 2), {planar, {2, 1, 0}, kUp, true, 12}},
      {newLine({}, {3, 4, 0}), {linear, {1.5, 2, 0}, {0.6, 0.8, 0}, false, 5}},
      {newSpline({{}, {0, 0.5, 0}, {0, 1, 0}, {0, 6, 0}}), {linear, {0, 3, 0}, {0, 1, 0}, false, 6}},
      {newHelix(1, 4, 1), {planar, {-1, 0, 2}, kUp, false, std::hypot(2 * pi, 4)}},
      {entityOf<MvDbRegion>(copyOf(plate)), {planar, {27.0 / 14, 2, 0}, kUp, true, 22}},
      {entityOf<MvDbPlaneSurface>(copyOf(plate)), {planar, {27.0 / 14, 2, 0}, kUp, true, 22}},
  };
  const MvGeMatrix3d tilt = tiltedPlacement();
  for (const auto& [entity, expected] : cases) {
    SCOPED_TRACE(entity->isA()->name());
    ProfileAnalysis found;
    ASSERT_EQ(analyseProfileCurve(placed(entity, tilt).get(), found, true), Mvad::eOk);
    EXPECT_EQ(found.kind, expected.kind);
    EXPECT_TRUE(isAt(found.basePoint, tilt * expected.basePoint, 1e-5));
    EXPECT_NEAR((found.direction - tilt * expected.direction).length(), 0, 1e-9);
    EXPECT_EQ(found.closed, expected.closed);
    EXPECT_TRUE(isClose(found.length, expected.length, 1e-5));
  }
}

TEST(ProfileAnalysis, TurnsADirectionToTheUserZAxisOfTheCurrentSpace) {
  const MvDbDatabasePtr database = MvDbDatabase::createObject();
  const MvDbEntityPtr circle = MvDbCircle::createObject(MvGePoint3d(), -kUp, 1.0);
  // Analyses the same circle anew on each call, so that a change in the database shows in the next
  // answer.
  const auto direction = [&] {
    ProfileAnalysis found;
    analyseProfileCurve(circle.get(), found, false);
    return found.direction;
  };
  // Outside a database there is no user z axis to turn to, and the circle keeps its own normal.
  EXPECT_EQ(direction(), -kUp);
  database->addObject(circle);
  EXPECT_EQ(direction(), kUp);
  database->setPaperSpaceCurrent(true);
  database->setUcs(MvGeVector3d::kXAxis, kUp);
  EXPECT_EQ(direction(), -kUp);
}

TEST(ProfileChecks, RefusalsTellTheUserWhyWhenAsked) {
  // Each list holds at most one message; an empty one means that the curve is refused without a
  // word, as the null entity is for a sweep.
  struct Case {
    MvDbEntityPtr entity;
    std::vector<MvMessage> asProfile;
    std::vector<MvMessage> asSweepCurve;
  };
  // Self-intersection is more than a crossing: one closed polyline only visits (1, 1) twice, and
  // the open one folds back over itself from (2, 0) to (1, 0).
  const Case cases[] = {
      {nullptr, {MvMessage::kUnusableProfile}, {}},
      {MvDbRay::createObject(), {MvMessage::kUnusableProfile}, {MvMessage::kUnusableSweepCurve}},
      {MvDbPoint::createObject(), {MvMessage::kUnusableProfile}, {MvMessage::kUnusableSweepCurve}},
      {newRegion({newCircle(1), newCircle(1, {3, 0, 0})}), {}, {MvMessage::kUnusableSweepCurve}},
      {entityOf<MvDbSurface>(sheetOfFaces(newSphere(1), {1})), {}, {MvMessage::kUnusableSweepCurve}},
      {new3dPolyline({{1, 1, 1}, {1, 1, 1}}, false), {}, {}},
      {figureOfEight(), {MvMessage::kProfileSelfIntersects}, {MvMessage::kSweepCurveSelfIntersects}},
      {newPolyline({{0, 0}, {1, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, true),
       {MvMessage::kProfileSelfIntersects},
       {MvMessage::kSweepCurveSelfIntersects}},
      {newPolyline({{0, 0}, {2, 0}, {1, 0}}, false),
       {MvMessage::kProfileSelfIntersects},
       {MvMessage::kSweepCurveSelfIntersects}},
      {newSpline({{-1, 0, 0}, {3, 3, 0}, {-3, 3, 0}, {1, 0, 0}}),
       {MvMessage::kProfileSelfIntersects},
       {MvMessage::kSweepCurveSelfIntersects}},
  };
  for (const Case& bad : cases) {
    for (const bool show : {true, false}) {
      SCOPED_TRACE(&bad - cases);
      ShownMessages shown;
      ProfileAnalysis found;
      EXPECT_EQ(analyseProfileCurve(bad.entity.get(), found, show), Mvad::eInvalidInput);
      EXPECT_EQ(checkSweepCurve(bad.entity.get(), show), Mvad::eInvalidInput);
      std::vector<std::string> expected;
      // The profile check runs first, so its message is expected first. With show off, the list
      // stays empty although both calls still refuse.
      for (const auto& messages : {bad.asProfile, bad.asSweepCurve}) {
        if (show && !messages.empty()) expected.push_back(shown.textOf(messages.front()));
      }
      EXPECT_EQ(shown.texts, expected);
    }
  }
}

TEST(ProfileChecks, OnlyAStraightSplineAlongAnAxisIsDegenerate) {
  // It takes both the axis and degree 2 to be refused here: the same points along x pass with
  // degree 3, and points on the diagonal pass with degree 2.
  EXPECT_EQ(checkSweepCurve(newSpline({{}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 2).get(), false), Mvad::eInvalidInput);
  EXPECT_EQ(checkSweepCurve(newSpline({{}, {1, 1, 0}, {2, 2, 0}, {4, 4, 0}}, 2).get(), false), Mvad::eOk);
  EXPECT_EQ(checkSweepCurve(newSpline({{}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 3).get(), false), Mvad::eOk);
}

TEST(ProfileChecks, ARevolveProfileIsTriedOut) {
  struct Case {
    MvDbEntityPtr entity;
    Mvad::ErrorStatus status;
    bool closed, endsOnAxis;
  };
  // The axis is the x axis. The half circle ends on it at x = 1 and x = -1 and is fine; the line
  // that lies on it sweeps no surface, and the rectangle from y = -1 to y = 2 crosses it.
  const Case cases[] = {
      {newArc(1, 0, pi), Mvad::eOk, false, true},
      {newLine({0, 1, 0}, {2, 3, 0}), Mvad::eOk, false, false},
      {newCircle(1, {0, 3, 0}), Mvad::eOk, true, false},
      {newRegion({newRectangle(0, 1, 1, 2)}), Mvad::eOk, true, false},
      {newLine({}, {1, 0, 0}), Mvad::eInvalidInput, false, true},
      {newRectangle(0, -1, 1, 2), Mvad::eInvalidInput, true, false},
  };
  for (const Case& profile : cases) {
    SCOPED_TRACE(&profile - cases);
    // The values going in differ from what most cases expect, and the flags are checked for
    // refused profiles too.
    bool closed = false, endsOnAxis = true, planar = false;
    EXPECT_EQ(checkRevolveProfile(profile.entity.get(), {}, {2, 0, 0}, closed, endsOnAxis, planar), profile.status);
    EXPECT_EQ(closed, profile.closed);
    EXPECT_EQ(endsOnAxis, profile.endsOnAxis);
    EXPECT_TRUE(planar);
  }
}

TEST(CurveLoops, AnOutlineRunsCounterClockwiseAndItsHoleTheOtherWay) {
  // Four sides of a 4 by 2 rectangle, out of order and with mixed directions; the triangle added
  // next lies inside and is given counter-clockwise, so it has to be reversed to become a hole.
  MvDbEntityArray curves{newLine({0, 2, 0}, {4, 2, 0}), newLine({4, 0, 0}, {0, 0, 0}), newLine({0, 2, 0}, {0, 0, 0}),
                         newLine({4, 0, 0}, {4, 2, 0})};
  curves.append(linesAround({{1, 0.5, 0}, {2, 0.5, 0}, {1, 1.5, 0}}));
  ASSERT_TRUE(orderCurvesIntoLoops(curves, kUp));
  ASSERT_EQ(curves.size(), 7u);
  // Checks that each line starts where the one before it ends, then returns the signed area of the
  // run. Adding count before subtracting 1 keeps the unsigned index from wrapping: for i = 0 and
  // count = 4 the predecessor is 3.
  const auto areaOfRun = [&](size_t first, size_t count) {
    MvGePoint3dArray corners;
    for (size_t i = 0; i < count; ++i) {
      corners.push_back(MvDbLine::cast(curves[first + i])->startPoint());
      EXPECT_EQ(MvDbLine::cast(curves[first + (i + count - 1) % count])->endPoint(), corners.back());
    }
    return signedPolygonArea(corners, kUp);
  };
  EXPECT_DOUBLE_EQ(areaOfRun(0, 4), 8);
  EXPECT_DOUBLE_EQ(areaOfRun(4, 3), -0.5);

  MvDbEntityArray rings{newCircle(2), newCircle(1)};
  ASSERT_TRUE(orderCurvesIntoLoops(rings, kUp));
  // A circle has no corners to reorder, so its normal carries the direction: the outer one keeps
  // it, the inner one is flipped.
  EXPECT_EQ(MvDbCircle::cast(rings[0])->normal(), kUp);
  EXPECT_EQ(MvDbCircle::cast(rings[1])->normal(), -kUp);

  // Loops of two kinds are no outline and hole, and chains come first.
  const auto clockwise = newSpline({{}, {0, 2, 0}, {2, 0, 0}, {}});
  MvDbEntityArray mixed{clockwise, newArc(5, 0, pi), newArc(5, pi, 0)};
  ASSERT_TRUE(orderCurvesIntoLoops(mixed, kUp));
  EXPECT_EQ(mixed.back().get(), clockwise.get());
  // The spline was given clockwise and lies inside the circle of the two arcs, yet it is turned as
  // an outline. The array shares the entity, so the change shows through the test's own pointer.
  EXPECT_GT(signedPolygonArea(clockwise->controlPoints(), kUp), 0);
}

TEST(RegionBoundaries, ACommonPlaneHoldsAllLinesAndFlatCurves) {
  MvGePlane flat;
  // Parallel lines at z = 0 and z = 2 span the plane y = 1. A circle fixes the plane by itself,
  // and a line must then lie in it.
  EXPECT_TRUE(findCommonPlane({newLine({0, 1, 0}, {1, 1, 0}), newLine({0, 1, 2}, {1, 1, 2})}, flat));
  EXPECT_TRUE(flat.isCoplanarTo(MvGePlane({0, 1, 0}, MvGeVector3d::kYAxis)));
  EXPECT_TRUE(findCommonPlane({newCircle(1), newLine({5, 0, 0}, {6, 1, 0})}, flat));
  EXPECT_EQ(flat.normal(), kUp);
  EXPECT_FALSE(findCommonPlane({newCircle(1), newLine({}, {0, 0, 1})}, flat));
  EXPECT_FALSE(findCommonPlane({newLine({}, {1, 0, 0}), newLine({0, 0, 1}, {0, 1, 1})}, flat));
}

TEST(RegionBoundaries, CurvesThatShareAnEndDoNotCross) {
  MvGeCurve2dPtrArray curves;
  curves.push_back(MvGeLineSeg2d(MvGePoint2d(0, 0), MvGePoint2d(2, 0)).copy());
  curves.push_back(MvGeLineSeg2d(MvGePoint2d(2, 0), MvGePoint2d(1, 1)).copy());
  EXPECT_FALSE(curves2dCross(curves));
  // Runs from (1, 1) down through (1, 0), inside the first segment, whereas its start only touches
  // the end of the second.
  curves.push_back(MvGeLineSeg2d(MvGePoint2d(1, 1), MvGePoint2d(1, -1)).copy());
  EXPECT_TRUE(curves2dCross(curves));
}

}  // namespace
