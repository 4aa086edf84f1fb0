#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "mv/ge/interval.h"
#include "mv/ge/vector3d.h"
#include "mv/rx/error.h"

namespace ge {

inline void require(bool condition) {
  if (!condition) throw MvError(Mvad::eInvalidInput);
}

// Both ends, and the values that part the range into equal steps.
inline std::vector<double> evenSteps(double from, double to, int count) {
  require(std::isfinite(from) && std::isfinite(to));
  std::vector<double> values{from};
  for (int i = 1; i <= count; ++i) values.push_back(std::lerp(from, to, static_cast<double>(i) / count));
  return values;
}

// The angle in the range that is the given one but for whole turns, or else the nearer end of the range.
inline double nearestAngleIn(const MvGeInterval& range, double angle) {
  if (!range.isBounded()) return range.clamp(angle);
  const double start = range.lowerBound();
  const double sweep = angle - start - kTwoPi * std::floor((angle - start + range.tolerance()) / kTwoPi);
  if (sweep <= range.length()) return start + std::max(sweep, 0.0);
  return sweep - range.length() < kTwoPi - sweep ? range.upperBound() : start;
}

// A root of a function that is negative at `low` and positive at `high`, by Newton's steps kept inside that bracket.
// The function answers its value and its slope.
template <class Function>
double findRoot(const Function& function, double low, double high) {
  double x = (low + high) / 2;
  for (int i = 0; i < 64; ++i) {
    const auto [value, slope] = function(x);
    (value < 0 ? low : high) = x;
    const double next = x - value / slope;
    if (value == 0 || std::abs(next - x) <= 1e-16 * (1 + std::abs(x))) break;
    x = next > low && next < high ? next : (low + high) / 2;
  }
  return x;
}

// Where a function with one valley between the bounds is smallest, by golden section.
template <class Function>
double findMinimum(const Function& function, double low, double high) {
  for (int i = 0; i < 60; ++i) {
    const double step = (high - low) / std::numbers::phi;
    if (function(high - step) < function(low + step)) {
      high = low + step;
    } else {
      low = high - step;
    }
  }
  return (low + high) / 2;
}

// Five-point Gauss-Legendre, halving the range until that changes nothing.
template <class Function>
double integrate(const Function& function, double from, double to, int depth = 8) {
  const auto gauss = [&](double a, double b) {
    const double middle = (a + b) / 2;
    const double half = (b - a) / 2;
    const auto pair = [&](double node) { return function(middle - half * node) + function(middle + half * node); };
    return half * (128.0 / 225 * function(middle) + 0.47862867049936647 * pair(0.53846931010568309) +
                   0.23692688505618909 * pair(0.90617984593866399));
  };
  const double middle = (from + to) / 2;
  const double halves = gauss(from, middle) + gauss(middle, to);
  if (depth == 0 || !(std::abs(halves - gauss(from, to)) > 1e-11 * std::abs(halves))) return halves;
  return integrate(function, from, middle, depth - 1) + integrate(function, middle, to, depth - 1);
}

// The s and t, each within its range, that bring s * a and offset + t * b closest together.
inline std::pair<double, double> closestOnLines(const MvGeVector3d& a, const MvGeInterval& rangeA,
                                                const MvGeVector3d& offset, const MvGeVector3d& b,
                                                const MvGeInterval& rangeB) {
  const auto along = [](const MvGeVector3d& vector, const MvGeVector3d& direction) {
    return direction.lengthSqrd() > 0 ? vector.dotProduct(direction) / direction.lengthSqrd() : 0;
  };
  const MvGeVector3d normal = a.crossProduct(b);
  const bool parallel = normal.length() <= 1e-14 * a.length() * b.length();
  const double s = rangeA.clamp(parallel ? 0 : along(offset.crossProduct(b), normal));
  const double t = rangeB.clamp(along(a * s - offset, b));
  return {rangeA.clamp(along(offset + b * t, a)), t};
}

}  // namespace ge
