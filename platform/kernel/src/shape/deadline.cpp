#include "shape/deadline.h"

#include "runtime/per_thread.h"

namespace kernel {
namespace {

using Clock = Deadline::Clock;

struct ThreadTime {
  std::optional<Clock::time_point> end;
  std::chrono::seconds allowed = std::chrono::minutes(2);
  int runs = 0;
  std::optional<int> stepsInTime;
};

// Takes one step; true when the tests' count of steps says that the time has run out at it, which then holds for the
// rest of the operation under way.
bool runsOutAtStep(ThreadTime& time) {
  if (!time.stepsInTime || (*time.stepsInTime)-- > 0) return false;
  time.stepsInTime.reset();
  if (time.end) time.end = Clock::time_point::min();
  return true;
}

}  // namespace

OperationTime::OperationTime() : isOutermost_(!perThread<ThreadTime>().end) {
  if (isOutermost_) perThread<ThreadTime>().end = Clock::now() + allowed();
}

OperationTime::~OperationTime() {
  if (isOutermost_) perThread<ThreadTime>().end.reset();
}

Clock::time_point OperationTime::startRun() {
  ThreadTime& time = perThread<ThreadTime>();
  ++time.runs;
  if (runsOutAtStep(time)) return Clock::time_point::min();
  return time.end.value_or(Clock::now() + time.allowed);
}

void OperationTime::requireLeft() {
  ThreadTime& time = perThread<ThreadTime>();
  if (!time.end) return;
  runsOutAtStep(time);
  require(Clock::now() <= *time.end, API_TIMED_OUT, "the operation took too long");
}

std::chrono::seconds& OperationTime::allowed() { return perThread<ThreadTime>().allowed; }

int& OperationTime::runs() { return perThread<ThreadTime>().runs; }

std::optional<int>& OperationTime::stepsInTime() { return perThread<ThreadTime>().stepsInTime; }

}  // namespace kernel
