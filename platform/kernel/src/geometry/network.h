#pragma once

#include <array>
#include <span>
#include <vector>

#include "geometry/disjoint_sets.h"
#include "geometry/stretches.h"

namespace kernel {

// Bounded curves, the links, with the joints at which their ends meet.
class Network {
 public:
  // A link in one of its two directions.
  struct Step {
    int link;
    bool backwards = false;

    Step reversed() const { return {link, !backwards}; }
    bool operator==(const Step&) const = default;
  };
  using Walk = std::vector<Step>;

  Network(Stretches links, double tolerance);

  const Stretches& links() const { return links_; }
  double tolerance() const { return tolerance_; }
  int jointCount() const { return static_cast<int>(joints_.size()); }
  const SPAposition& position(int joint) const { return joints_[joint]; }
  int from(Step step) const { return ends_[step.link][step.backwards ? 1 : 0]; }
  int to(Step step) const { return from(step.reversed()); }
  const std::vector<Step>& leaving(int joint) const { return leaving_[joint]; }
  // The link in the direction of the step.
  bounded_curve stretchOf(Step step) const;

  // The links that hang together.
  DisjointSets connections() const;
  // Links are in one block when some ring passes through both; a link on no ring is in none. Blocks share joints only,
  // and come in the order of their first links.
  std::vector<std::vector<int>> blocks() const;

  // Each link of a connected group once, in runs that are as long as they come.
  Walk walkThrough(std::span<const int> group) const;

  // Whether the links meet anywhere but at their joints.
  bool crossesItself(std::span<const int> group) const;

 private:
  bool isJointOfBoth(const SPAposition& point, int a, int b) const;

  Stretches links_;
  double tolerance_;
  std::vector<SPAposition> joints_;
  std::vector<std::array<int, 2>> ends_;
  std::vector<std::vector<Step>> leaving_;
};

}  // namespace kernel
