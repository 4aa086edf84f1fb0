/*
 * Checks points, knots and weights before they reach Open CASCADE, throwing through require on
 * what does not fit.
 */
#include "ge/occt.h"

#include <algorithm>
#include <tuple>

#include "ge/numerics.h"

namespace ge {

gp_Pnt toOcct(const MvGePoint3d& point) {
  require(std::isfinite(point.x + point.y + point.z));
  return {point.x, point.y, point.z};
}

DistinctKnots::DistinctKnots(const MvGeKnotVector& knots, int degree, int numControlPoints) {
  // Four control points of degree 3 need 8 knots: 8 - 4 - 1 = 3.
  require(degree > 0 && numControlPoints > degree && knots.length() - numControlPoints - 1 == degree);
  std::vector<std::pair<double, int>> runs;
  for (const double knot : knots.values()) {
    require(std::isfinite(knot) && (runs.empty() || knot >= runs.back().first - knots.tolerance()));
    // Knots are compared with the first of their run, so small differences cannot add up. The
    // knots 0 0 0 1 1 1 become values 0 and 1, each with multiplicity 3.
    if (runs.empty() || knot > runs.back().first + knots.tolerance()) runs.emplace_back(knot, 0);
    ++runs.back().second;
  }
  require(knots[numControlPoints] > knots[degree] + knots.tolerance());
  const int count = static_cast<int>(runs.size());
  values.Resize(1, count, false);
  multiplicities.Resize(1, count, false);
  for (int i = 0; i < count; ++i) std::tie(values(i + 1), multiplicities(i + 1)) = runs[i];
}

MvDoubleArray checkedWeights(const MvDoubleArray& weights, size_t numControlPoints) {
  // This holds for an empty array as well, so absent weights end here.
  if (std::ranges::all_of(weights, [](double weight) { return weight == 0; })) return {};
  require(weights.size() == numControlPoints);
  require(std::ranges::all_of(weights, [](double weight) { return weight > 0 && std::isfinite(weight); }));
  return weights;
}

}  // namespace ge
