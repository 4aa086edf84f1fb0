#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "mv/ge/interval.h"

namespace ge {

// The two ends of a span, moved just inside it: at a break the curve may have a corner.
inline std::pair<double, double> justInside(double from, double to) {
  const double margin = (to - from) * 1e-12;
  return {std::nextafter(from + margin, to), std::nextafter(to - margin, from)};
}

// Appends the parameters after `from`, up to `to`, between which the tangent turns by 30 degrees at most.
template <class Curve>
void appendGentleBreaks(const Curve& curve, double from, double to, int halvings, std::vector<double>& params) {
  const double middle = (from + to) / 2;
  const auto heading = curve.evaluate(middle).firstDerivative;
  const auto turnsAway = [&](double t) {
    const auto tangent = curve.evaluate(t).firstDerivative;
    return tangent.dotProduct(heading) < 0.966 * tangent.length() * heading.length();
  };
  const auto [low, high] = justInside(from, to);
  if (halvings > 0 && (turnsAway(low) || turnsAway(high))) {
    appendGentleBreaks(curve, from, middle, halvings - 1, params);
    appendGentleBreaks(curve, middle, to, halvings - 1, params);
  } else {
    params.push_back(to);
  }
}

// A curve's break parameters, and more of them at hairpins, where a search would miss one of the two legs.
template <class Curve>
std::vector<double> gentleBreaks(const Curve& curve, const MvGeInterval& range) {
  constexpr int kMaxHalvings = 12;
  const std::vector<double> breaks = curve.breakParams(range.lowerBound(), range.upperBound());
  std::vector<double> params{breaks.front()};
  for (size_t i = 1; i < breaks.size(); ++i) appendGentleBreaks(curve, breaks[i - 1], breaks[i], kMaxHalvings, params);
  return params;
}

}  // namespace ge
