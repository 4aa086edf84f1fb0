#include "operations/booleans.h"

#include "geometry/entity_edits.h"
#include "kernel/query.h"
#include "shape/deadline.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/steps_in_time.h"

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
// not at the coarse tolerance, for sheets as for solids. Its time runs out at its first step, where a retry would have
// an allowance of its own. The open boxes overlap by half along x; their sides in one plane combine by area.
TEST(SolidBooleans, ABooleanThatRunsOutOfTimeEndsThere) {
  const Geometry openBox = sheetOfFaces(newBox(2, 2, 2), {1, 2, 3, 4, 5});
  const struct {
    const char* name;
    Geometry blank;
    Geometry tool;
    BooleanOperation operation;
    double area;
  } cases[] = {
      {"solids", newBox(10, 10, 2), newCylinder(1, 4, {3, 3, 0}), BooleanOperation::kSubtract, 280 + 2 * kPi},
      {"sheets, face by face", openBox, moved(openBox, {1, 0, 0}), BooleanOperation::kSubtract, 20 - 4 * 2},
      {"sheets", openBox, moved(openBox, {1, 0, 0}), BooleanOperation::kUnite, 4 * 6 + 2 * 4},
  };
  for (const auto& [name, shape, drill, operation, area] : cases) {
    SCOPED_TRACE(name);
    Owned<BODY> blank = copyBody(shape->body()), tool = copyBody(drill->body());
    const int runsBefore = kernel::OperationTime::runs();
    Mvad::ErrorStatus status = Mvad::eOk;
    {
      const StepsInTime inTime(0);
      status = booleanWithRetry(operation, tool, blank);
      EXPECT_TRUE(StepsInTime::ranOut());
    }
    const int runs = kernel::OperationTime::runs() - runsBefore;

    EXPECT_EQ(status, Mvad::eModelingFailure);
    EXPECT_LE(runs, 1);
    ASSERT_TRUE(tool && blank);
    EXPECT_EQ(snapshotOf(geometryOfBody(blank.get())), snapshotOf(shape));
    EXPECT_EQ(snapshotOf(geometryOfBody(tool.get())), snapshotOf(drill));
    EXPECT_EQ(booleanWithRetry(operation, tool, blank), Mvad::eOk);
    EXPECT_TRUE(isClose(areaOf(geometryOfBody(blank.get())), area));
  }
}

}  // namespace
