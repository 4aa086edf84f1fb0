#pragma once

#include <span>
#include <vector>

#include "mv/ge/curve.h"

namespace ge {

struct LoopStep {
  size_t path;
  bool reversed;
};

// The smallest counter-clockwise loops that paths make by joining at their ends, in the order of their first paths.
// A path is one or more curves that follow one another.
std::vector<std::vector<LoopStep>> findLoops(std::span<const MvGeCurve2dPtrArray* const> paths, double tolerance);

}  // namespace ge
