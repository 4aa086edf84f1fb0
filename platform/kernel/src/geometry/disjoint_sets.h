#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace kernel {

// Groups of the numbers from 0 to a count. A group goes by its least member.
class DisjointSets {
 public:
  explicit DisjointSets(size_t count) : parents_(count) { std::iota(parents_.begin(), parents_.end(), 0); }

  int find(int member) {
    while (parents_[member] != member) member = parents_[member] = parents_[parents_[member]];
    return member;
  }

  void join(int a, int b) {
    a = find(a);
    b = find(b);
    parents_[std::max(a, b)] = std::min(a, b);
  }

  // In the order of their least members, each in rising order.
  std::vector<std::vector<int>> groups() {
    std::vector<std::vector<int>> members(parents_.size());
    for (int member = 0; member < std::ssize(parents_); ++member) members[find(member)].push_back(member);
    std::erase_if(members, [](const std::vector<int>& group) { return group.empty(); });
    return members;
  }

 private:
  std::vector<int> parents_;
};

}  // namespace kernel
