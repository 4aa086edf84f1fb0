#pragma once

#include "kernel/outcome.h"

namespace kernel {

// The exception being handled, whoever threw it, as a kernel error.
error_info currentError();

// Runs the body of an api_ function: whatever it throws becomes the outcome.
template <class Work>
outcome apiCall(Work&& work) {
  try {
    work();
    return {};
  } catch (...) {
    return outcome(currentError());
  }
}

// Runs the body of any other public function that calls Open CASCADE: whatever it throws leaves as a kernel error.
template <class Work>
decltype(auto) guarded(Work&& work) {
  try {
    return work();
  } catch (...) {
    throw acis_exception(currentError());
  }
}

inline void require(bool holds, err_mess_type number, const char* text) {
  if (!holds) sys_error(number, text);
}

// Open CASCADE takes anything smaller for a point.
inline constexpr double kLeastSize = 1e-6;

// Farther from the origin, doubles are coarser than Open CASCADE's least distance, so no geometry is placed there.
inline constexpr double kFarthestPlace = 1e9;

// Open CASCADE hangs on values that are not finite or are astronomically large.
constexpr bool isUsable(double value) { return value > -1e15 && value < 1e15; }

template <class... Values>
void requireUsable(Values... values) {
  require((isUsable(values) && ...), API_BAD_ARGUMENT, "a value is not finite or is too large");
}

}  // namespace kernel
