#include "edit/result_checks.h"

#include <BRepClass3d_SolidClassifier.hxx>
#include <Precision.hxx>

#include "edit/apart.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"

namespace kernel::edit {
namespace {

// Shells that do not cross lie wholly on one side of each other, so one vertex tells.
void requireNested(const TopoDS_Solid& solid) {
  const std::vector<TopoDS_Shell> shells = shellsOf(solid);
  if (shells.size() == 1) return;
  for (const TopoDS_Shell& boundary : shells) {
    TopoDS_Solid side;
    BRep_Builder().MakeSolid(side);
    BRep_Builder().Add(side, boundary);
    BRepClass3d_SolidClassifier classifier(side);
    for (const TopoDS_Shell& other : shells) {
      if (other.IsSame(boundary)) continue;
      classifier.Perform(BRep_Tool::Pnt(verticesOf(other).front()), Precision::Confusion());
      require(classifier.State() != TopAbs_OUT, EDIT_FACES_CROSS, "a void would lie outside the material");
    }
  }
}

// Longer than the search's own deadline of a minute, so that a search that heeds it says so itself.
constexpr std::chrono::seconds kLongestWait = std::chrono::seconds(75);

}  // namespace

void requireUncrossed(const TopoDS_Shape& shape) {
  // The search for crossings can walk along an intersection past its own deadline.
  const Order search{Task::kFindCrossings, shape};
  const bool uncrossed = carriedOutApart(search, std::chrono::steady_clock::now() + kLongestWait).uncrossed;
  require(uncrossed, EDIT_FACES_CROSS, "faces would cross each other");
  for (const TopoDS_Solid& solid : solidsOf(shape)) requireNested(solid);
}

void requireWithin(const SPAbox& room, BODY* body) {
  SPAposition low, high;
  check_outcome(api_get_entity_box(body, low, high));
  const double slack = 1e-5 * distance_to_point(low, high);
  require(room.contains(low, slack) && room.contains(high, slack), EDIT_LEAVES_BOX, "the result leaves the box given");
}

}  // namespace kernel::edit
