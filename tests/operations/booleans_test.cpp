#include "operations/booleans.h"

#include "geometry/entity_edits.h"
#include "kernel/query.h"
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

}  // namespace
