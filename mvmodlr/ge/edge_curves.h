#pragma once

#include <memory>

#include "mv/ge/curve.h"

class EDGE;

// The stretch of its curve that the edge covers, in world coordinates. Null for an edge without a curve.
std::unique_ptr<MvGeCurve3d> edgeCurveToNativeCurve(EDGE* edge);
