#pragma once

// For the tests that see the kernel's private parts: making an operation run out of time at a chosen step.

#include <functional>
#include <limits>

#include "shape/deadline.h"

// The steps of the thread that run in time while it lives; at the next one the operation under way runs out of time.
struct StepsInTime {
  explicit StepsInTime(int steps) { kernel::OperationTime::stepsInTime() = steps; }
  ~StepsInTime() { kernel::OperationTime::stepsInTime().reset(); }
  StepsInTime(const StepsInTime&) = delete;
  StepsInTime& operator=(const StepsInTime&) = delete;

  // Whether the time ran out.
  static bool ranOut() { return !kernel::OperationTime::stepsInTime(); }
};

// How many steps of the kernel's time the work takes.
inline int stepsOf(const std::function<void()>& work) {
  constexpr int kMany = std::numeric_limits<int>::max();
  const StepsInTime inTime(kMany);
  work();
  return kMany - kernel::OperationTime::stepsInTime().value_or(0);
}
