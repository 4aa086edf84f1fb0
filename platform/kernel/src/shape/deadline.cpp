#include "shape/deadline.h"

#include "runtime/per_thread.h"

namespace kernel {
namespace {

struct ThreadTime {
  std::optional<Deadline::Clock::time_point> end;
  std::chrono::seconds allowed = std::chrono::minutes(2);
  int runs = 0;
};

}  // namespace

OperationTime::OperationTime() : isOutermost_(!perThread<ThreadTime>().end) {
  if (isOutermost_) perThread<ThreadTime>().end = Deadline::Clock::now() + allowed();
}

OperationTime::~OperationTime() {
  if (isOutermost_) perThread<ThreadTime>().end.reset();
}

Deadline::Clock::time_point OperationTime::end() {
  return perThread<ThreadTime>().end.value_or(Deadline::Clock::now() + allowed());
}

std::chrono::seconds& OperationTime::allowed() { return perThread<ThreadTime>().allowed; }

int& OperationTime::runs() { return perThread<ThreadTime>().runs; }

}  // namespace kernel
