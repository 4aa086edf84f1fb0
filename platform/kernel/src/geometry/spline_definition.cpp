#include "geometry/spline_definition.h"

#include <algorithm>

#include "runtime/errors.h"

namespace kernel {

void requireSplineData(bool holds, const char* text) { require(holds, GEOMETRY_BAD_SPLINE_DATA, text); }

void checkControlPoints(std::span<const SPAposition> points, std::span<const double> weights) {
  constexpr double kLeastWeight = 1e-15;
  for (const SPAposition& p : points) {
    requireSplineData(isUsable(p.x()) && isUsable(p.y()) && isUsable(p.z()), "a control point is not finite");
  }
  requireSplineData(weights.empty() || weights.size() == points.size(), "there is not one weight for each point");
  for (double weight : weights)
    requireSplineData(weight > kLeastWeight && isUsable(weight), "a weight is not positive");
}

void checkKnotOrder(std::vector<double>& knots, double tolerance) {
  requireSplineData(std::ranges::all_of(knots, isUsable), "a knot is not finite");
  for (size_t i = 1; i < knots.size(); ++i) {
    const double gap = knots[i] - knots[i - 1];
    const double least = std::max(1e-15 * std::abs(knots[i]), tolerance);
    requireSplineData(gap >= -least, "the knots are not in order");
    if (gap <= least) knots[i] = knots[i - 1];
  }
}

void checkBasis(int degree, size_t count, std::span<const double> knots) {
  requireSplineData(degree >= 1 && degree <= Geom_BSplineCurve::MaxDegree(), "the degree is out of range");
  const size_t order = degree + 1;
  requireSplineData(count >= order, "there are too few control points for the degree");
  requireSplineData(knots.size() == count + order, "the number of knots does not fit the control points");
  requireSplineData(knots[degree] < knots[count], "the parameter range is empty");
  for (size_t i = 1; i < count; ++i) requireSplineData(knots[i] < knots[i + degree], "a knot is repeated too often");
}

bool isClamped(int degree, std::span<const double> knots) {
  return knots.front() == knots[degree] && knots.back() == knots[knots.size() - 1 - degree];
}

bool sameWeight(double a, double b) { return std::abs(a - b) <= 1e-9 * a; }

std::vector<double> distinctKnots(std::span<const double> knots) {
  std::vector<double> distinct;
  std::ranges::unique_copy(knots, std::back_inserter(distinct));
  return distinct;
}

KnotArrays::KnotArrays(std::span<const double> knots) {
  const std::vector<double> distinct = distinctKnots(knots);
  const int count = static_cast<int>(distinct.size());
  values.Resize(1, count, false);
  multiplicities.Resize(1, count, false);
  for (int i = 0; i < count; ++i) {
    values(i + 1) = distinct[i];
    multiplicities(i + 1) =
        static_cast<int>(std::ranges::upper_bound(knots, distinct[i]) - std::ranges::lower_bound(knots, distinct[i]));
  }
}

double wrapInto(const SPAinterval& range, double param) {
  return range.contains(param) ? param : nearest_in_period(param, range.mid_pt(), range.length());
}

std::vector<double> subdivide(std::span<const double> breaks, int pieces) {
  std::vector<double> params;
  for (size_t i = 1; i < breaks.size(); ++i) {
    const double step = (breaks[i] - breaks[i - 1]) / pieces;
    for (int piece = 0; piece < pieces; ++piece) params.push_back(breaks[i - 1] + piece * step);
  }
  params.push_back(breaks.back());
  return params;
}

UnitArc::UnitArc(const SPAinterval& angles, double widestSpan) {
  constexpr double kSlack = 1e-9;
  require(angles.length() > 0 && angles.length() <= SPA_2PI + kSlack, API_BAD_ARGUMENT,
          "an arc is empty or longer than a turn");
  const int spans = std::max(1, static_cast<int>(std::ceil(angles.length() / widestSpan - kSlack)));
  const double half = angles.length() / (2 * spans);
  for (int i = 0; i <= 2 * spans; ++i) {
    // Every other node is where the tangents at its neighbours meet.
    const bool onArc = i % 2 == 0;
    const double angle = angles.interpolate(i / (2.0 * spans));
    const double weight = onArc ? 1 : std::cos(half);
    nodes.push_back({std::cos(angle) / weight, std::sin(angle) / weight, weight});
    if (onArc) basis.knots.insert(basis.knots.end(), i == 0 || i == 2 * spans ? 3 : 2, angle);
  }
  basis.degree = 2;
  basis.count = static_cast<int>(nodes.size());
  basis.form = angles.length() >= SPA_2PI - kSlack ? bs_closed : bs_open;
}

}  // namespace kernel
