#pragma once

#include <algorithm>

#include "mv/rx/array.h"

// The knots 0, 1, ... spans of a uniform B-spline that ends on its first and last control points.
inline MvDoubleArray clampedKnots(int degree, int spans) {
  MvDoubleArray knots;
  for (int i = -degree; i <= spans + degree; ++i) knots.push_back(std::clamp(i, 0, spans));
  return knots;
}
