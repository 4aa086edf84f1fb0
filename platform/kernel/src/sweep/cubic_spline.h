#pragma once

#include <optional>
#include <vector>

#include <gp_XYZ.hxx>

namespace kernel::sweep {

// The smoothest curve through points at given parameters.
class CubicSpline {
 public:
  struct Node {
    double at;
    gp_XYZ value;
    std::optional<gp_XYZ> slope;  // free unless given
  };

  // Two or more nodes, ascending. A periodic spline leaves its last node as it does its first.
  explicit CubicSpline(std::vector<Node> nodes, bool periodic = false);

  gp_XYZ operator()(double t) const;

 private:
  // The slope at a node that makes the curvature continuous there, given those at its neighbours.
  gp_XYZ balancedSlope(size_t node, bool periodic) const;

  std::vector<Node> nodes_;
  std::vector<gp_XYZ> slopes_;
};

}  // namespace kernel::sweep
