#include "operations/booleans.h"

#include "geometry/entity_edits.h"
#include "kernel/query.h"
#include "shape/deadline.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

TEST(SheetBooleans, OneFaceThatFailsFailsTheSubtraction) {
  const Geometry openBox = sheetOfFaces(newBox(2, 2, 2), {1, 2, 3, 4, 5});
  Owned<BODY> blank = copyBody(openBox->body());
  Owned<BODY> tool = copyBody(moved(openBox, {1, 0, 0})->body());
  entities_of<FACE>(tool.get()).back()->set_geometry(nullptr);

  EXPECT_EQ(booleanSheets(BooleanOperation::kSubtract, tool, blank), Mvad::eModelingFailure);
  ASSERT_TRUE(tool && blank);
  EXPECT_EQ(snapshotOf(geometryOfBody(blank.get())), snapshotOf(openBox));
}

// A boolean whose time has run out is not tried again: not on other seams, not on the pieces near the tool alone, and
// not at the coarse tolerance. An allowance of no time makes every boolean run out at its first check.
TEST(SolidBooleans, ABooleanThatRunsOutOfTimeEndsThere) {
  const Geometry plate = newBox(10, 10, 2), drill = newCylinder(1, 4, {3, 3, 0});
  Owned<BODY> blank = copyBody(plate->body()), tool = copyBody(drill->body());
  const std::chrono::seconds allowed = std::exchange(kernel::OperationTime::allowed(), std::chrono::seconds(0));
  const int runsBefore = kernel::OperationTime::runs();
  const Mvad::ErrorStatus status = booleanWithRetry(BooleanOperation::kSubtract, tool, blank);
  const int runs = kernel::OperationTime::runs() - runsBefore;
  kernel::OperationTime::allowed() = allowed;

  EXPECT_EQ(status, Mvad::eModelingFailure);
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(tool && blank);
  EXPECT_EQ(snapshotOf(geometryOfBody(blank.get())), snapshotOf(plate));
  EXPECT_EQ(booleanWithRetry(BooleanOperation::kSubtract, tool, blank), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(geometryOfBody(blank.get()), 200 - 2 * kPi));
}

}  // namespace
