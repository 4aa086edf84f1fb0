#include "operations/slices.h"

#include "mv/ge/plane.h"
#include "shape/deadline.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// How many steps of the kernel's time the work takes.
int stepsOf(const std::function<void()>& work) {
  constexpr int kMany = 1 << 20;
  kernel::OperationTime::stepsInTime() = kMany;
  work();
  const int steps = kMany - kernel::OperationTime::stepsInTime().value_or(0);
  kernel::OperationTime::stepsInTime().reset();
  return steps;
}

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

    kernel::OperationTime::stepsInTime() = steps;
    EXPECT_EQ(sliceBodyByPlane(shape->body(), plane, true, halves), Mvad::eModelingFailure);
    EXPECT_FALSE(kernel::OperationTime::stepsInTime());
    kernel::OperationTime::stepsInTime().reset();
    EXPECT_FALSE(halves.kept || halves.other);
    EXPECT_EQ(snapshotOf(shape), before);

    ASSERT_EQ(sliceBodyByPlane(shape->body(), plane, true, halves), Mvad::eOk);
    EXPECT_TRUE(halves.kept && halves.other);
  }
}

}  // namespace
