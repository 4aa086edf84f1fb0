#pragma once

#include <vector>

#include "mv/ge/curve.h"

namespace ge {

// Points along a curve, enough of them to tell whether it lies in a plane or on a line.
std::vector<MvGePoint3d> outlineOf(const MvGeCurve3d& curve);

}  // namespace ge
