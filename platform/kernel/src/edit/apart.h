#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "shape/adopt.h"

// Open CASCADE's blends crash on some solids, and its removal of faces and its search for crossing faces can run on,
// with nothing in the input to tell. So they are done apart, in a runner process, on a copy of the shape's bytes: a
// crash or a deadline loses only the runner, and the body is as it was.
namespace kernel::edit {

enum class Task : char { kFillet, kChamfer, kRemoveFaces, kFindCrossings };

// A task and what it is given. Edges and faces are sub-shapes of the shape.
struct Order {
  Task task;
  TopoDS_Shape shape;
  // A fillet: its edges, and its radius in `values`. A chamfer: its edges, each with the face beside it on which the
  // first of its two ranges in `values` is taken.
  std::vector<TopoDS_Shape> edges;
  // The faces beside the edges of a chamfer, or the faces to remove.
  std::vector<TopoDS_Shape> faces;
  std::vector<double> values;
};

// What a task made: a shape, and for each face of the order's shape, by place, the places of the faces made of it.
// The search for crossings makes no shape, and answers in `uncrossed`.
struct Made {
  TopoDS_Shape shape;
  std::vector<std::vector<int>> faceHeirs;
  // The places of the faces that stand in the shape as the order's shape had them.
  std::vector<int> unchangedFaces;
  bool uncrossed = false;
};

// Carries out the order here and now, raising as the algorithm does.
Made carriedOut(const Order& order);

// Carries out the order in a runner, when the thread's option "run_apart" is on, or else here. Raises what the task
// raised, and a failed outcome when the runner crashed or was still at work at `end`.
Made carriedOutApart(const Order& order, std::chrono::steady_clock::time_point end);

// The faces that the made shape holds of each face of the order's shape.
History faceHistoryOf(const Order& order, const Made& made);

// The faces of the made shape that the algorithm left as they were, which need no check.
TopoDS_Shape unchangedFacesOf(const Made& made);

// Orders and answers as the host and a runner send them. An answer holds what the task made, or what it raised.
std::string encodedOrder(const Order& order);
std::string answerTo(std::string_view order);
Made madeFromAnswer(std::string_view answer);

}  // namespace kernel::edit
