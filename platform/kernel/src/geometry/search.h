#pragma once

// Roots and minima of functions of one parameter.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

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

// How a moving point stands to a fixed one.
struct Separation {
  double distance;
  double slope;  // has the sign of the distance's rate of change
  double speed;

  Separation(const SPAvector& offset, const SPAvector& velocity)
      : distance(offset.len()), slope(offset % velocity), speed(velocity.len()) {}
};

// What is known of the separation between two samples.
struct Approach {
  double param = 0;
  double distance = SPA_INFINITY;  // at `param`
  double conceivable = 0;          // the least that a hidden turn could bring it to
};

template <class Function>
Approach approachBetween(double from, double to, const Function& separationAt) {
  const SPAinterval piece = insideOf(from, to);
  const Separation start = separationAt(piece.start_pt());
  const Separation end = separationAt(piece.end_pt());
  const double conceivable = (start.distance + end.distance) / 2 - std::max(start.speed, end.speed) * (to - from);
  if (start.slope < 0 && end.slope > 0) {
    const double t = findRoot([&](double at) { return separationAt(at).slope; }, piece.start_pt(), start.slope,
                              piece.end_pt(), end.slope);
    return {t, separationAt(t).distance, conceivable};
  }
  const bool atStart = start.slope >= 0 && (end.slope > 0 || start.distance <= end.distance);
  return atStart ? Approach{from, start.distance, conceivable} : Approach{to, end.distance, conceivable};
}

// The parameter at which `separationAt` is least, between the first sample and the last.
template <class Function>
double nearestParameter(std::span<const double> samples, const Function& separationAt) {
  constexpr int kFinerPieces = 8;
  constexpr double kNoise = 1e-12;
  std::vector<Approach> pieces;
  for (size_t i = 1; i < samples.size(); ++i)
    pieces.push_back(approachBetween(samples[i - 1], samples[i], separationAt));
  Approach best = std::ranges::min(pieces, {}, &Approach::distance);

  // A sharp turn can hide a minimum, so the pieces that come near enough get a closer look.
  for (size_t i = 0; i < pieces.size() && best.distance > kNoise; ++i) {
    if (pieces[i].conceivable >= best.distance) continue;
    const double step = (samples[i + 1] - samples[i]) / kFinerPieces;
    for (int k = 0; k < kFinerPieces; ++k) {
      const Approach finer = approachBetween(samples[i] + k * step, samples[i] + (k + 1) * step, separationAt);
      if (finer.distance < best.distance - kNoise) best = finer;
    }
  }
  return best.param;
}

}  // namespace kernel
