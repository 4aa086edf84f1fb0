#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "mv/ge/point3d.h"

// A box along the axes; by default an empty one.
struct Box {
  static constexpr double kFar = 1e20;

  MvGePoint3d min{kFar, kFar, kFar};
  MvGePoint3d max{-kFar, -kFar, -kFar};
};

bool isBoxValid(const Box& box);
void extendBoxByPoint(Box& box, const MvGePoint3d& point);
void extendBoxByBox(Box& box, const Box& other);
Box boxFromPoints(const MvGePoint3d& p, const MvGePoint3d& q);

// Boxes that touch within the point tolerance are not separated.
bool areBoxesSeparated(const Box& a, const Box& b, const MvGeTol& tol);

// Finds the boxes near another without visiting them all.
class BoxIndex {
 public:
  explicit BoxIndex(const std::vector<Box>& boxes);

  // Over what `boxOf` answers for each item.
  template <class Items, class BoxOf>
  static BoxIndex of(const Items& items, BoxOf boxOf) {
    std::vector<Box> boxes;
    boxes.reserve(items.size());
    for (const auto& item : items) boxes.push_back(std::invoke(boxOf, item));
    return BoxIndex(boxes);
  }

  // The positions, rising, of the boxes that are not separated from `box`.
  std::vector<std::size_t> touching(const Box& box, const MvGeTol& tol) const;

 private:
  // The middle node of a range is its root, and `bounds` holds the boxes of that whole range.
  struct Node {
    Box box;
    Box bounds;
    std::size_t position;
  };

  void build(std::size_t begin, std::size_t end);
  void collect(std::size_t begin, std::size_t end, const Box& box, const MvGeTol& tol,
               std::vector<std::size_t>& found) const;

  std::vector<Node> nodes_;
};
