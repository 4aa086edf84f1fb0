/*
 * Picks where an order is worked. With the option "run_apart" missing or off it is carried out
 * right here, or else it goes encoded to a runner and the answer is decoded into a Made. A late,
 * absent or crashed runner becomes an error raised here. The other two functions turn the places
 * in a Made back into faces. Places count from 1 in the order in which TopExp::MapShapes meets the
 * faces, so they hold only for that walk over that shape.
 */
#include "edit/apart.h"

#include <TopTools_DataMapOfShapeListOfShape.hxx>

#include "kernel/options.h"
#include "runtime/errors.h"
#include "runtime/runners.h"
#include "shape/sub_shapes.h"

namespace kernel::edit {
namespace {

// What a crash of each task tells.
[[noreturn]] void raiseCrashOf(Task task) {
  switch (task) {
    case Task::kFillet:
    case Task::kChamfer: sys_error(BLEND_FAILED, "the ends of the blend cannot be made");
    case Task::kRemoveFaces: sys_error(EDIT_CANNOT_REMOVE, "the neighbours of a face cannot close its gap");
    case Task::kFindCrossings: break;
  }
  sys_error(API_FAILED, "the search for crossing faces failed");
}

}  // namespace

Made carriedOutApart(const Order& order, std::chrono::steady_clock::time_point end) {
  const option_header* apart = find_option("run_apart");
  if (!apart || !apart->on()) return carriedOut(order);
  require(std::chrono::steady_clock::now() < end, API_TIMED_OUT, "the operation took too long");
  const RunnerReply reply = askRunner(encodedOrder(order), end);
  require(reply.fault != RunnerFault::kTimedOut, API_TIMED_OUT, "the operation took too long");
  require(reply.fault != RunnerFault::kUnavailable, API_FAILED, "no runner process can be started");
  // With the two faults above ruled out, what is left counts as a crash, and only the task tells
  // which error to raise.
  if (reply.fault) raiseCrashOf(order.task);
  return madeFromAnswer(reply.answer);
}

History faceHistoryOf(const Order& order, const Made& made) {
  TopTools_IndexedMapOfShape before, after;
  TopExp::MapShapes(order.shape, TopAbs_FACE, before);
  TopExp::MapShapes(made.shape, TopAbs_FACE, after);
  require(made.faceHeirs.size() == static_cast<size_t>(before.Extent()), API_FAILED, "a face history is damaged");
  const auto heirs = std::make_shared<TopTools_DataMapOfShapeListOfShape>();
  for (int i = 1; i <= before.Extent(); ++i) {
    TopTools_ListOfShape& madeOf = *heirs->Bound(before(i), {});
    // Places start at 1 and the vector at 0: faceHeirs[0] = {2, 3} means that the first face of
    // the order's shape became the second and third faces of the made one.
    for (int place : made.faceHeirs[i - 1]) {
      require(place >= 1 && place <= after.Extent(), API_FAILED, "a face history is damaged");
      madeOf.Append(after(place));
    }
  }
  return [heirs](const TopoDS_Shape& piece) {
    return heirs->IsBound(piece) ? heirs->Find(piece) : TopTools_ListOfShape();
  };
}

TopoDS_Shape unchangedFacesOf(const Made& made) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(made.shape, TopAbs_FACE, faces);
  std::vector<TopoDS_Shape> unchanged;
  for (int place : made.unchangedFaces) {
    require(place >= 1 && place <= faces.Extent(), API_FAILED, "a face history is damaged");
    unchanged.push_back(faces(place));
  }
  return compoundOf(unchanged);
}

}  // namespace kernel::edit
