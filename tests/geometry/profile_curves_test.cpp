/*
 * Feeds lists of drawing entities to a collector that joins consecutive curves into closed
 * profiles, then compares the status and the number of curves in every profile. The table covers
 * runs that close, runs that break and runs that are not flat. The second test pins down the
 * parameters of one arc and the errors for input that gives no curve.
 */
#include "geometry/profile_curves.h"

#include <gtest/gtest.h>

#include "mv/ge/arc.h"
#include "support/curves.h"

namespace {

TEST(ProfileCurves, RunsThatCloseBecomeProfiles) {
  struct Case {
    const char* name;
    MvDbEntityArray entities;
    Mvad::ErrorStatus status;
    std::vector<size_t> pieces;
  };
  // Runs over the upper half of the unit circle from (1, 0) to (-1, 0), so a line from (-1, 0) to
  // (1, 0) closes it.
  const MvDbEntityPtr arc = newArc(1, 0, kTwoPi / 2);
  const Case cases[] = {
      {"lines", linesAround({{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}), Mvad::eOk, {4}},
      {"closed curves",
       {newCircle(1), newPolyline({{0, 0, 1}, {1, 0}}, true), new2dPolyline({{0, 0, -1}, {1, 0}, {1, -1}}, true)},
       Mvad::eOk,
       {1, 2, 3}},
      {"an empty polyline between", {newLine({-1, 0, 0}, {1, 0, 0}), newPolyline({}, false), arc}, Mvad::eOk, {2}},
      {"a gap", {newCircle(1), arc, newLine({-2, 0, 0}, {1, 0, 0}), newCircle(2)}, Mvad::eOk, {1}},
      {"a spline that rises",
       {newCircle(1), arc, newSpline({{-1, 0, 0}, {0, -1, 1}, {1, 0, 0}}, 2)},
       Mvad::eInvalidInput,
       {1}},
      {"skew lines", linesAround({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}), Mvad::eInvalidInput, {}},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.name);
    ProfileCurveCollector collector;
    // An open run is no error: the gap case returns eOk with just the first circle, and the circle
    // after the gap yields no profile either.
    EXPECT_EQ(collectProfileCurves(collector, run.entities, MvGeContext::gTol), run.status);
    std::vector<size_t> pieces;
    for (const MvGeCurve3dPtrArray& profile : collector.profiles) {
      pieces.push_back(profile.size());
      // The modulo pairs the last curve's end with the first curve's start. In a profile of one
      // curve it compares that curve's own two ends.
      for (size_t i = 0; i < profile.size(); ++i)
        EXPECT_EQ(profile[i]->endPoint(), profile[(i + 1) % profile.size()]->startPoint());
    }
    EXPECT_EQ(pieces, run.pieces);
  }
}

TEST(ProfileCurves, AnArcCountsItsAnglesFromItsStart) {
  ProfileCurveCollector collector;
  // The arc goes from 6 radians through zero to 1, yet its parameter has to start at 0 while its
  // end point stays at 1 radian.
  ASSERT_EQ(addProfileCurve(collector, newArc(2, 6, 1).get()), Mvad::eOk);
  const MvGeCurve3d& arc = *collector.profiles.front().front();
  EXPECT_EQ(arc.startParam(), 0);
  EXPECT_EQ(arc.endPoint(), MvGePoint3d(2 * std::cos(1), 2 * std::sin(1), 0));

  MvGeCurve3dPtrArray curves;
  // Alone, a polyline without vertices is an error, whereas between other entities in the table
  // above it is passed over.
  EXPECT_EQ(dbCurveToGeCurves(curves, newPolyline({}, true).get()), Mvad::eDegenerateGeometry);
  EXPECT_EQ(addProfileCurve(collector, nullptr), Mvad::eInvalidInput);
  EXPECT_THROW(addProfileCurve(collector, MvDbPoint::createObject().get()), MvError_NotThatKindOfClass);
}

}  // namespace
