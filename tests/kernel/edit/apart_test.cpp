/*
 * Runs modelling orders in separate runner processes and compares them with the same orders
 * carried out in this process. orders() supplies the work, apart() sends it off with a deadline,
 * and outcomeOf() reduces either way to an error number and a result. Further tests let deadlines
 * pass, kill runners and send orders from several threads, and expect later orders to be answered.
 */
#include "edit/apart.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>

#include "kernel/options.h"
#include "runtime/errors.h"
#include "runtime/runners.h"
#include "shape/sub_shapes.h"

namespace {

using kernel::edit::Made, kernel::edit::Order, kernel::edit::Task;
using Clock = std::chrono::steady_clock;

constexpr auto kAllowed = std::chrono::seconds(30);

// A block 4 by 3 by 2 with a hole of radius 0.5 through it, upright at (1, 1).
TopoDS_Shape drilledBlock() {
  const TopoDS_Shape block = BRepPrimAPI_MakeBox(4, 3, 2).Shape();
  // The cylinder runs from z = -1 to 3, past the block on both sides, so no face of the tool
  // coincides with a face of the block.
  return BRepAlgoAPI_Cut(block, BRepPrimAPI_MakeCylinder(gp_Ax2({1, 1, -1}, gp::DZ()), 0.5, 4).Shape()).Shape();
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

// Looks only at the ends of edges and returns the first match in the shape's order; several edges
// meet at a corner. Without a match the shape is null.
TopoDS_Shape edgeThrough(const TopoDS_Shape& shape, const gp_Pnt& point) {
  for (const TopoDS_Edge& edge : kernel::edgesOf(shape)) {
    for (const TopoDS_Vertex& end : kernel::verticesOf(edge)) {
      if (BRep_Tool::Pnt(end).Distance(point) < 1e-9) return edge;
    }
  }
  return {};
}

TopoDS_Shape faceWith(const TopoDS_Shape& shape, GeomAbs_SurfaceType type) {
  for (const TopoDS_Face& face : kernel::facesOf(shape)) {
    if (BRepAdaptor_Surface(face).GetType() == type) return face;
  }
  return {};
}

struct Outcome {
  err_mess_type number = API_SUCCESS;
  Made made;
};

// A failure inside the work comes back as a number, and the result then stays empty because the
// assignment was never reached.
Outcome outcomeOf(const std::function<Made()>& work) {
  Outcome found;
  found.number = kernel::apiCall([&] { found.made = work(); }).error_number();
  return found;
}

Outcome apart(const Order& order, Clock::duration allowed = kAllowed) {
  // The deadline is a point in time, so it is worked out here, just before the order is sent.
  return outcomeOf([&] { return kernel::edit::carriedOutApart(order, Clock::now() + allowed); });
}

// The corner edge at the origin runs up, and the hole's rim lies on the top.
std::vector<std::pair<const char*, Order>> orders() {
  const TopoDS_Shape block = drilledBlock();
  const TopoDS_Shape corner = edgeThrough(block, {0, 0, 0}), rim = edgeThrough(block, {1.5, 1, 2});
  const TopoDS_Shape side = kernel::facesOf(block).front();
  // The tests below pick orders by position: first, second, fourth and last. A new entry must keep
  // these in place.
  return {
      {"fillet", {Task::kFillet, block, {corner, rim}, {}, {0.2}}},
      {"fillet too large", {Task::kFillet, block, {corner}, {}, {5}}},
      {"chamfer", {Task::kChamfer, block, {corner}, {side}, {0.2, 0.4}}},
      {"hole removed", {Task::kRemoveFaces, block, {}, {faceWith(block, GeomAbs_Cylinder)}}},
      {"crossings", {Task::kFindCrossings, block}},
      {"crossings of overlapping blocks",
       {Task::kFindCrossings, kernel::compoundOf({block, BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 1), 4, 3, 2).Shape()})}},
  };
}

TEST(Apart, ARunnerMakesWhatIsMadeHereAndTellsWhatEachFaceBecame) {
  for (const auto& [name, order] : orders()) {
    SCOPED_TRACE(name);
    const Outcome there = apart(order), here = outcomeOf([&] { return kernel::edit::carriedOut(order); });
    EXPECT_EQ(there.number, here.number);
    EXPECT_EQ(there.made.uncrossed, here.made.uncrossed);
    EXPECT_EQ(there.made.faceHeirs, here.made.faceHeirs);
    EXPECT_EQ(there.made.unchangedFaces, here.made.unchangedFaces);
    // A failed order has no shape, nor does a search for crossings, so there is nothing more to
    // compare.
    if (here.number != API_SUCCESS || here.made.shape.IsNull()) continue;
    EXPECT_NEAR(volumeOf(there.made.shape), volumeOf(here.made.shape), 1e-9);
    // Each face that the history names lies in the result that came back.
    const kernel::History history = kernel::edit::faceHistoryOf(order, there.made);
    // The map compares shapes by identity, not by geometry, so an heir has to be a face of the
    // returned shape itself and not an equal copy.
    TopTools_IndexedMapOfShape result;
    TopExp::MapShapes(there.made.shape, TopAbs_FACE, result);
    for (const TopoDS_Face& face : kernel::facesOf(order.shape)) {
      for (const TopoDS_Shape& heir : history(face)) EXPECT_TRUE(result.Contains(heir));
    }
  }
  EXPECT_EQ(apart(orders()[1].second).number, BLEND_FAILED) << "a fillet that does not fit";
  EXPECT_FALSE(apart(orders().back().second).made.uncrossed) << "blocks that overlap";
  const Made hole = apart(orders()[3].second).made;
  // The full block, 4 * 3 * 2.
  EXPECT_NEAR(volumeOf(hole.shape), 24, 1e-9) << "the hole has been filled";
}

// The runners that this process has started, by their process ids.
std::vector<pid_t> ownRunners() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    pid_t process = 0, parent = 0;
    std::string name;
    char state = 0;
    // Field four of the stat file is the parent's id. The system cuts names to 15 characters,
    // which this one just fits. Entries of /proc that aren't processes fail to parse and are
    // skipped.
    if (stat >> process >> name >> state >> parent && parent == getpid() && name == "(mvkernel_runner)") {
      found.push_back(process);
    }
  }
  return found;
}

TEST(Apart, AnOrderPastItsDeadlineOrWhoseRunnerDiesFailsAndTheNextIsAnswered) {
  const Order fillet = orders().front().second;
  // Makes sure that a runner has been started before the cases below.
  ASSERT_EQ(apart(fillet).number, API_SUCCESS);
  EXPECT_EQ(apart(fillet, std::chrono::milliseconds(1)).number, API_TIMED_OUT);
  EXPECT_EQ(apart(fillet).number, API_SUCCESS) << "after a deadline";

  // Runners that are kept are ended from outside, before an order and while they work at it.
  for (pid_t runner : ownRunners()) {
    kill(runner, SIGKILL);
    // Waits until the runner is really dead but leaves its exit status uncollected, so the code
    // that started it can still collect it.
    waitid(P_PID, runner, nullptr, WEXITED | WNOWAIT);
  }
  EXPECT_EQ(apart(fillet).number, API_SUCCESS) << "a kept runner had gone";
  // Held still while the order reaches one of them, then ended.
  const std::vector<pid_t> kept = ownRunners();
  ASSERT_FALSE(kept.empty());
  // A stopped runner can't answer, so the order is still pending when the kill arrives 200
  // milliseconds later. SIGKILL also ends stopped processes.
  for (pid_t runner : kept) kill(runner, SIGSTOP);
  std::thread killer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (pid_t runner : kept) kill(runner, SIGKILL);
  });
  const err_mess_type killedAtWork = apart(fillet).number;
  killer.join();
  // The death is reported as a failed blend, not as a timeout: it comes long before the 30 seconds
  // are up.
  EXPECT_EQ(killedAtWork, BLEND_FAILED);
  EXPECT_EQ(apart(fillet).number, API_SUCCESS) << "after a crash";
}

TEST(ApartThreads, EightThreadsGetFromRunnersWhatOneGets) {
  const Order fillet = orders().front().second;
  const Outcome alone = apart(fillet);
  // Sized before the threads start, so each thread's reference to its own element stays valid and
  // no two threads write to the same one.
  std::vector<Outcome> found(8);
  std::vector<std::thread> threads;
  for (Outcome& each : found) {
    threads.emplace_back([&] {
      // Four rounds in eight threads make 32 orders; the result of the last round is the one
      // compared.
      for (int round = 0; round < 4; ++round) each = apart(fillet);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Outcome& each : found) {
    EXPECT_EQ(each.number, API_SUCCESS);
    EXPECT_EQ(each.made.faceHeirs, alone.made.faceHeirs);
    EXPECT_NEAR(volumeOf(each.made.shape), volumeOf(alone.made.shape), 1e-9);
  }
}

}  // namespace
