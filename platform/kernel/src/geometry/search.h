#pragma once

// Roots and minima of functions of one parameter.

#include <cmath>
#include <span>

#include "kernel/math.h"

namespace kernel {

// Where `f` is zero between `a` and `b`, given that its values `fa` and `fb` there differ in sign.
// This is false position, with the value at an end that stays put halved so that both ends close in.
template <class Function>
double findRoot(const Function& f, double a, double fa, double b, double fb) {
  constexpr int kMaxSteps = 100;
  const double resolution = 1e-15 * (std::abs(a) + std::abs(b));
  for (int step = 0; step < kMaxSteps && fb != 0 && std::abs(b - a) > resolution; ++step) {
    const double t = b - fb * (b - a) / (fb - fa);
    if (t == b) break;
    const double ft = f(t);
    if ((ft < 0) == (fb < 0)) {
      fa /= 2;
    } else {
      a = b;
      fa = fb;
    }
    b = t;
    fb = ft;
  }
  return b;
}

// The piece between two samples without its very ends, so that at a corner the derivative is this piece's own.
inline SPAinterval insideOf(double from, double to) {
  const double nudge = 1e-11 * (to - from) + 2e-15 * (std::abs(from) + std::abs(to));
  return {from + nudge, to - nudge};
}

// How far a moving point is from a fixed one, squared, and a value with the sign of its rate of change.
struct Separation {
  double squared;
  double slope;

  Separation(const SPAvector& offset, const SPAvector& velocity) : squared(offset.len_sq()), slope(offset % velocity) {}
};

// The parameter at which `separationAt` is least. It must have at most one minimum between two samples.
template <class Function>
double nearestParameter(std::span<const double> samples, const Function& separationAt) {
  double best = samples.front();
  double least = SPA_INFINITY;
  const auto consider = [&](double t, double squared) {
    if (squared >= least) return;
    best = t;
    least = squared;
  };
  for (size_t i = 1; i < samples.size(); ++i) {
    const SPAinterval piece = insideOf(samples[i - 1], samples[i]);
    const Separation start = separationAt(piece.start_pt());
    const Separation end = separationAt(piece.end_pt());
    if (start.slope < 0 && end.slope > 0) {
      const double t = findRoot([&](double at) { return separationAt(at).slope; }, piece.start_pt(), start.slope,
                                piece.end_pt(), end.slope);
      consider(t, separationAt(t).squared);
    } else {
      if (start.slope >= 0) consider(samples[i - 1], start.squared);
      if (end.slope <= 0) consider(samples[i], end.squared);
    }
  }
  return best;
}

}  // namespace kernel
