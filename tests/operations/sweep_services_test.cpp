// What the sweep and loft code offers beyond the modeler geometry's operations.

#include <gtest/gtest.h>

#include <cmath>

#include "bridge/entity_wires.h"
#include "operations/loft_checks.h"
#include "operations/path_sweep.h"
#include "runtime/messages.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/shown_messages.h"
#include "support/solid_checks.h"

namespace {

// Sweeps profiles along paths and feeds loft guides and kernel outcomes to their helpers,
// comparing results with volumes, orders and texts worked out by hand. The sweeping tests go
// through this function, which turns both entities into wire bodies first and leaves a null result
// when no body comes out.
Mvad::ErrorStatus sweepWithoutLaw(const MvDbEntityPtr& profile, const MvDbEntityPtr& path, double scale,
                                  Geometry& result) {
  Owned<BODY> profileBody, pathBody, lofted;
  wireBodyFromEntity(profile.get(), profileBody);
  wireBodyFromEntity(path.get(), pathBody);
  MvDbSweepOptions options;
  options.setScaleFactor(scale);
  const Mvad::ErrorStatus status = sweepAlongPathWithOptions(
      profileBody.get(), {}, pathBody.get(), *MvDbCurve::cast(path), {}, options, true, true, lofted, nullptr);
  result = lofted ? geometryOfBody(lofted.get()) : nullptr;
  return status;
}

TEST(ScaledLoft, GrowsWithTheLengthOfTheWholePath) {
  const MvGeMatrix3d upright = MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0});
  // The arc of radius 8 makes a quarter turn, 4 pi long; the last polyline adds straight pieces of
  // 4 and 4.
  const struct {
    MvDbEntityPtr path;
    double length, tolerance;
  } cases[] = {
      {newLine({}, {0, 0, 6}), 6, 1e-6},
      {new3dPolyline({{}, {0, 0, 1}, {0, 0, 6}}, false), 6, 1e-6},
      {placed(newArc(8, kPi, 1.5 * kPi, {8, 0, 0}), upright), 4 * kPi, 1e-3},
      {placed(newPolyline({{0, 0}, {0, 4, -std::tan(kPi / 8)}, {8, 12}, {12, 12}}, false), upright), 8 + 4 * kPi, 1e-3},
  };
  for (const auto& [path, length, tolerance] : cases) {
    SCOPED_TRACE(length);
    Geometry result;
    ASSERT_EQ(sweepWithoutLaw(newRectangle(-1, -0.5, 1, 0.5), path, 2, result), Mvad::eOk);
    // The 2 by 1 profile doubles evenly, so its area of 2 grows by (1 + t)^2, whose mean is 7/3: a
    // length of 6 gives 28.
    EXPECT_TRUE(isSolidOfVolume(result, 2 * length * 7 / 3, tolerance));
  }
}

TEST(ScaledLoft, FailsWithItsSkin) {
  Geometry result;
  // The path lies in the circle's own plane, so the sweep encloses nothing.
  EXPECT_EQ(sweepWithoutLaw(newCircle(1), newLine({}, {5, 0, 0}), 2, result), Mvad::eModelingFailure);
  EXPECT_FALSE(result);
}

TEST(LoftGuides, AreTurnedAndOrderedAlongTheFirstSection) {
  const MvDbEntityArray sections = {newCircle(1), newCircle(1, {0, 0, 4})};
  OwnedEntityList wires;
  sectionBodiesFromEntities(sections, wires);
  const auto late = newLine({-1, 0, 0}, {-1, 0, 4}), backwards = newLine({0, 1, 4}, {0, 1, 0});
  const MvDbEntityPtr astray = newLine({5, 0, 0}, {5, 0, 4}), arc = newArc(1, 0, 1);
  MvDbEntityArray guides = {arc, late, astray, nullptr, backwards};
  orderLoftGuides(sections, wires, guides);
  // The guides on the circle come at a quarter and a half turn; entries that don't join both
  // sections follow in the order they came in.
  EXPECT_TRUE(guides == MvDbEntityArray({backwards, late, arc, astray, nullptr}));
  // The entity itself is turned, so its other holders see that too.
  EXPECT_TRUE(isAt(backwards->startPoint(), {0, 1, 0}));
}

TEST(OutcomeReports, NameTheCausesThatTheyKnow) {
  const ShownMessages shown;
  const outcome crossing(error_info(SWEEP_SELF_INTERSECTS, "it crosses"));
  EXPECT_TRUE(reportAcisOutcome({}, true, OutcomeReport::kSweep));
  EXPECT_FALSE(reportAcisOutcome(crossing, false, OutcomeReport::kSweep));
  for (const auto mode : {OutcomeReport::kLoft, OutcomeReport::kSweep, OutcomeReport::kKernelText})
    EXPECT_FALSE(reportAcisOutcome(crossing, true, mode));
  const auto framed = [&](const MvString& text) { return shown.textOf(MvMessage::kModelingError, text); };
  // One text for each call in the loop, in its order; the success and the call with false add
  // none.
  EXPECT_EQ(shown.texts, (std::vector{shown.textOf(MvMessage::kSweepFailed),
                                      framed(shown.textOf(MvMessage::kSweepSelfIntersects)), framed("it crosses")}));
}

}  // namespace
