#include "operations/slices.h"

#include "mv/ge/plane.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/steps_in_time.h"

namespace {

// The boolean that makes the other half runs out of time just as it starts. Another boolean with an allowance of its
// own would only wait as long again, so the slice ends there. An open box stands for the sheets.
TEST(Slices, EndWhereABooleanRunsOutOfTime) {
  const MvGePlane plane({0, 0, 1}, {0, 0, 1});
  for (const Geometry& shape : {newBox(4, 4, 4), sheetOfFaces(newBox(4, 4, 4), {1, 2, 3, 4, 5})}) {
    const std::string before = snapshotOf(shape);
    SliceHalves halves;
    const auto keptHalf = [&] { ASSERT_EQ(sliceBodyByPlane(shape->body(), plane, false, halves), Mvad::eOk); };
    keptHalf();
    const int steps = stepsOf(keptHalf);
    ASSERT_TRUE(halves.kept);

    {
      const StepsInTime inTime(steps);
      EXPECT_EQ(sliceBodyByPlane(shape->body(), plane, true, halves), Mvad::eModelingFailure);
      EXPECT_TRUE(StepsInTime::ranOut());
    }
    EXPECT_FALSE(halves.kept || halves.other);
    EXPECT_EQ(snapshotOf(shape), before);

    ASSERT_EQ(sliceBodyByPlane(shape->body(), plane, true, halves), Mvad::eOk);
    EXPECT_TRUE(halves.kept && halves.other);
  }
}

}  // namespace
