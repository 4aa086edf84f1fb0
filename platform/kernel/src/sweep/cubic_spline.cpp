/*
 * Joins nodes by cubics that share a slope at each node; the constructor finds the free slopes by
 * repeated passes, and evaluation then just blends values and slopes.
 */
#include "sweep/cubic_spline.h"

#include <algorithm>

namespace kernel::sweep {

CubicSpline::CubicSpline(std::vector<Node> nodes, bool periodic) : nodes_(std::move(nodes)), slopes_(nodes_.size()) {
  // Each pass at least halves the error, whatever the spacing, and as a rule quarters it.
  for (int pass = 0; pass < 50; ++pass) {
    bool settled = true;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const gp_XYZ slope = nodes_[i].slope ? *nodes_[i].slope : balancedSlope(i, periodic);
      settled = settled && (slope - slopes_[i]).SquareModulus() <= 1e-30 * slope.SquareModulus();
      // Stored at once, so the next node in the same pass already uses it.
      slopes_[i] = slope;
    }
    if (settled) break;
  }
}

gp_XYZ CubicSpline::balancedSlope(size_t node, bool periodic) const {
  gp_XYZ sum;
  double weights = 0;
  const auto pull = [&](size_t span, size_t neighbour) {
    const double width = nodes_[span + 1].at - nodes_[span].at;
    sum += ((nodes_[span + 1].value - nodes_[span].value) * (3 / width) - slopes_[neighbour]) / width;
    weights += 2 / width;
  };
  // In a periodic spline the first and last node are the same place, so the neighbours wrap round.
  // A free end that is not periodic gets one pull, which leaves it without curvature.
  const size_t last = nodes_.size() - 1, before = node > 0 ? node - 1 : last - 1, after = node < last ? node : 0;
  if (node > 0 || periodic) pull(before, before);
  if (node < last || periodic) pull(after, after + 1);
  return sum / weights;
}

gp_XYZ CubicSpline::operator()(double t) const {
  // The search skips the outer nodes, so a t outside the range continues the first or last cubic.
  const auto next = std::ranges::upper_bound(nodes_.begin() + 1, nodes_.end() - 1, t, {}, &Node::at);
  const size_t i = next - nodes_.begin() - 1;
  const double width = next->at - nodes_[i].at, s = (t - nodes_[i].at) / width;
  return nodes_[i].value + (next->value - nodes_[i].value) * (s * s * (3 - 2 * s)) +
         (slopes_[i] * (1 - s) - slopes_[i + 1] * s) * (width * s * (1 - s));
}

}  // namespace kernel::sweep
