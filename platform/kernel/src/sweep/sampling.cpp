/*
 * Numerical tools for curves that are known by evaluation alone. Derivatives are difference
 * quotients, and these drive the Newton searches in closestApproach and planeCrossing, between
 * which mitre chooses. minimize and bisect narrow an interval instead and need no slope. No state
 * is kept between calls, and the loops have fixed limits, so a search that does not settle returns
 * its latest estimate.
 */
#include "sweep/sampling.h"

#include <algorithm>
#include <numbers>

namespace kernel::sweep {
namespace {

constexpr int kNewtonSteps = 20;
constexpr double kConverged = 1e-13;

}  // namespace

// Two reflections, which are right to the fourth order of the step, and exact on a planar curve.
gp_XYZ transported(gp_XYZ v, const Heading& from, const Heading& to) {
  const auto mirrored = [](const gp_XYZ& vector, const gp_XYZ& unit) { return vector - unit * (2 * vector.Dot(unit)); };
  const gp_XYZ step = to.point - from.point;
  // Points that all but coincide give no usable chord, so then only the projection at the end
  // applies.
  if (step.Modulus() > 1e-10 * (1 + from.point.Modulus())) {
    const gp_XYZ chord = step.Normalized();
    // The first mirror swaps the ends of the chord; the second brings the mirrored tangent onto
    // the new one. On a straight run they leave `v` as it was.
    v = mirrored(mirrored(v, chord), direction(to.tangent - mirrored(from.tangent, chord)));
  }
  // Removes the rounding that would otherwise build up over many short steps.
  return direction(across(v, to.tangent));
}

std::vector<gp_XYZ> sample(const CurveFunction& curve, int count) {
  // Yields `count` + 1 points, so `count` must be positive.
  std::vector<gp_XYZ> points;
  for (int i = 0; i <= count; ++i) points.push_back(curve(double(i) / count));
  return points;
}

gp_XYZ derivative(const CurveFunction& curve, double t) {
  // The curve is called this far to either side of `t`, so at 0 and 1 it must accept parameters
  // slightly outside its range.
  constexpr double kStep = 1e-6;
  return (curve(t + kStep) - curve(t - kStep)) / (2 * kStep);
}

gp_XYZ areaVector(const std::vector<gp_XYZ>& polygon) {
  gp_XYZ twice;
  // A fan of triangles from the first point. The closing edge is implied, and fewer than three
  // points give zero.
  for (size_t i = 2; i < polygon.size(); ++i) twice += (polygon[i - 1] - polygon[0]).Crossed(polygon[i] - polygon[0]);
  return twice / 2;
}

gp_XYZ average(const std::vector<gp_XYZ>& points) {
  gp_XYZ sum;
  for (const gp_XYZ& point : points) sum += point;
  return sum / double(points.size());
}

double minimize(const std::function<double(double)>& cost, double low, double high) {
  // The golden ratio lets one of the two inner points serve again after each cut, so a step costs
  // one call. Sixty steps shrink the interval by about 3e-13.
  constexpr double kGolden = std::numbers::phi - 1;
  double left = std::lerp(high, low, kGolden), right = std::lerp(low, high, kGolden);
  double leftCost = cost(left), rightCost = cost(right);
  for (int step = 0; step < 60; ++step) {
    if (leftCost <= rightCost) {
      high = std::exchange(right, left);
      left = std::lerp(high, low, kGolden);
      rightCost = std::exchange(leftCost, cost(left));
    } else {
      low = std::exchange(left, right);
      right = std::lerp(low, high, kGolden);
      leftCost = std::exchange(rightCost, cost(right));
    }
  }
  return (low + high) / 2;
}

double minimizeBySteps(const std::function<double(double)>& cost, int count) {
  std::vector<double> costs;
  for (int i = 0; i <= count; ++i) costs.push_back(cost(double(i) / count));
  const auto best = double(std::ranges::min_element(costs) - costs.begin());
  // The dip lies within one step of the best sample: with 40 steps and the best at 10, between
  // 0.225 and 0.275.
  return minimize(cost, std::max(0.0, (best - 1) / count), std::min(1.0, (best + 1) / count));
}

double bisect(const std::function<bool(double)>& holds, double good, double bad) {
  // `good` may be the larger end. The value returned is the last one for which the test held.
  for (int step = 0; step < 50; ++step) {
    const double middle = (good + bad) / 2;
    (holds(middle) ? good : bad) = middle;
  }
  return good;
}

std::pair<double, double> closestApproach(const CurveFunction& first, const CurveFunction& second,
                                          std::pair<double, double> guess) {
  auto [s, t] = guess;
  for (int step = 0; step < kNewtonSteps; ++step) {
    const gp_XYZ gap = second(t) - first(s), a = derivative(first, s), b = derivative(second, t);
    const gp_XYZ normal = a.Crossed(b);
    // Nearly parallel tangents, within about 1e-5 radians, would throw the parameters far off, so
    // the last estimate stands.
    if (normal.SquareModulus() <= 1e-10 * a.SquareModulus() * b.SquareModulus()) break;
    const double ds = gap.Crossed(b).Dot(normal) / normal.SquareModulus();
    const double dt = gap.Crossed(a).Dot(normal) / normal.SquareModulus();
    s += ds;
    t += dt;
    if (std::abs(ds) + std::abs(dt) < kConverged) break;
  }
  return {s, t};
}

double planeCrossing(const CurveFunction& curve, const gp_XYZ& root, const gp_XYZ& normal, double guess) {
  for (int step = 0; step < kNewtonSteps; ++step) {
    const double rate = derivative(curve, guess).Dot(normal);
    if (std::abs(rate) < 1e-9) break;
    const double change = (root - curve(guess)).Dot(normal) / rate;
    guess += change;
    if (std::abs(change) < kConverged) break;
  }
  return guess;
}

std::pair<double, double> mitre(const CurveFunction& before, const CurveFunction& after,
                                std::pair<double, double> guess) {
  const gp_XYZ arriving = direction(derivative(before, guess.first));
  const gp_XYZ leaving = direction(derivative(after, guess.second));
  const gp_XYZ middle = lerp(before(guess.first), after(guess.second), 0.5);
  // Curves that all but touch have no clear crossing; the plane that halves the corner serves as well.
  if (arriving.Dot(leaving) > 1 - 1e-6) {
    const gp_XYZ halving = direction(arriving + leaving);
    return {planeCrossing(before, middle, halving, guess.first), planeCrossing(after, middle, halving, guess.second)};
  }
  return closestApproach(before, after, guess);
}

Breaks breaksWithin(const Breaks& breaks, double from, double to) {
  constexpr double kMargin = 1e-4;
  Breaks within;
  for (double at : breaks) {
    // Both differences change sign on a descending stretch: from 0.8 to 0.2, a break at 0.7
    // becomes 1/6.
    const double fraction = (at - from) / (to - from);
    if (fraction > kMargin && fraction < 1 - kMargin) within.push_back(fraction);
  }
  return distinct(std::move(within), 1e-6);
}

Breaks distinct(Breaks breaks, double tolerance) {
  std::ranges::sort(breaks);
  Breaks kept;
  for (double at : breaks) {
    // Measured from the last one kept, not the last one seen, so a long chain of close values is
    // not swallowed whole.
    if (kept.empty() || at - kept.back() > tolerance) kept.push_back(at);
  }
  return kept;
}

}  // namespace kernel::sweep
