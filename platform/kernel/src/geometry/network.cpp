/*
 * Joins the ends of bounded curves into joints and answers questions about the graph they form.
 * The constructor fills the joints, the ends of the links and the steps that leave each joint; the
 * other methods only read these. Rings are found by way of a breadth-first forest, and the check
 * for crossings goes back to the curves themselves.
 */
#include "geometry/network.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>

#include "geometry/box_pairs.h"
#include "geometry/contacts.h"

namespace kernel {
namespace {

// Trees of links that reach every joint.
struct Forest {
  // Breadth first from each joint not yet reached, which a depth of -1 marks. `upwards` holds the
  // step from a joint to its parent; a root keeps link -1.
  explicit Forest(const Network& network) : depth(network.jointCount(), -1), upwards(network.jointCount(), {-1}) {
    for (int root = 0; root < network.jointCount(); ++root) {
      if (depth[root] >= 0) continue;
      depth[root] = 0;
      for (std::deque<int> pending{root}; !pending.empty(); pending.pop_front()) {
        for (const Network::Step& step : network.leaving(pending.front())) {
          const int reached = network.to(step);
          if (depth[reached] >= 0) continue;
          depth[reached] = depth[pending.front()] + 1;
          upwards[reached] = step.reversed();
          pending.push_back(reached);
        }
      }
    }
  }

  std::vector<int> depth;
  std::vector<Network::Step> upwards;
};

}  // namespace

Network::Network(Stretches links, double tolerance)
    : links_(std::move(links)), tolerance_(tolerance), ends_(links_.size()) {
  std::vector<SPAbox> ends;
  for (const bounded_curve& link : links_)
    ends.insert(ends.end(), {SPAbox(link.start_point()), SPAbox(link.end_point())});
  for (const SPAbox& end : ends) tolerance_ = toleranceAt(end.low(), tolerance_);
  // Ends join in chains, so two ends of one joint can lie farther apart than the tolerance.
  DisjointSets meeting(ends.size());
  for (const auto& [a, b] : overlappingPairs(ends, tolerance_)) {
    if (same_point(ends[a].low(), ends[b].low(), tolerance_)) meeting.join(a, b);
  }
  for (const std::vector<int>& group : meeting.groups()) {
    std::vector<Step>& steps = leaving_.emplace_back();
    for (const int end : group) {
      // The joint is pushed after this loop, so the count is still its own index. End 2n is the
      // start of link n and end 2n + 1 its end, from which the backwards step leaves.
      ends_[end / 2][end % 2] = jointCount();
      steps.push_back({end / 2, end % 2 == 1});
    }
    joints_.push_back(ends[group.front()].low());
  }
}

bounded_curve Network::stretchOf(Step step) const {
  bounded_curve stretch = links_[step.link];
  if (step.backwards) stretch.negate();
  return stretch;
}

DisjointSets Network::connections() const {
  DisjointSets sets(links_.size());
  for (const std::vector<Step>& steps : leaving_) {
    for (const Step& step : steps) sets.join(step.link, steps.front().link);
  }
  return sets;
}

std::vector<std::vector<int>> Network::blocks() const {
  const Forest forest(*this);
  DisjointSets sets(links_.size());
  for (int link = 0; link < std::ssize(links_); ++link) {
    // The way between the link's ends through the forest closes a ring, or is the link itself.
    for (auto [a, b] = ends_[link]; a != b; a = to(forest.upwards[a])) {
      // The deeper end climbs, so the two stop at their nearest shared ancestor. In a triangle
      // with root A, link BC climbs from B by AB and from C by CA, which joins all three links.
      if (forest.depth[a] < forest.depth[b]) std::swap(a, b);
      sets.join(link, forest.upwards[a].link);
    }
  }
  std::vector<std::vector<int>> groups = sets.groups();
  std::erase_if(groups, [&](const std::vector<int>& group) {
    return group.size() == 1 && from({group.front()}) != to({group.front()});
  });
  return groups;
}

// A run grows from its seed at both ends until no untaken link is left there. Links are taken at a
// joint whether or not the group names them, so the group must be a whole connected set.
Network::Walk Network::walkThrough(std::span<const int> group) const {
  std::unordered_set<int> taken;
  const auto takeFrom = [&](int joint) -> std::optional<Step> {
    for (const Step& step : leaving_[joint]) {
      if (taken.insert(step.link).second) return step;
    }
    return {};
  };
  Walk walk;
  for (const int seed : group) {
    if (!taken.insert(seed).second) continue;
    std::deque<Step> run{{seed}};
    while (const auto next = takeFrom(to(run.back()))) run.push_back(*next);
    while (const auto before = takeFrom(from(run.front()))) run.push_front(before->reversed());
    walk.insert(walk.end(), run.begin(), run.end());
  }
  return walk;
}

bool Network::isJointOfBoth(const SPAposition& point, int a, int b) const {
  return std::ranges::any_of(ends_[a], [&](int joint) {
    return (joint == ends_[b][0] || joint == ends_[b][1]) && same_point(point, joints_[joint], 4 * tolerance_);
  });
}

bool Network::crossesItself(std::span<const int> group) const {
  std::vector<SPAbox> boxes;
  for (const int link : group) {
    if (!selfContactsOf(links_[link], tolerance_).empty()) return true;
    boxes.push_back(links_[link].bound());
  }
  for (const auto& [i, j] : overlappingPairs(boxes, tolerance_)) {
    for (const curve_curve_int& contact : contactsOf(links_[group[i]], links_[group[j]], tolerance_)) {
      if (contact.coincident || !isJointOfBoth(contact.int_point, group[i], group[j])) return true;
    }
  }
  return false;
}

}  // namespace kernel
