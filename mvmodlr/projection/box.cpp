/*
 * Grows boxes along the axes and searches many of them through a balanced tree. The tree lies in
 * one array without links: the middle node of a range is its root, and the halves beside it are
 * the subtrees. build and collect must therefore split a range by the same formula.
 */
#include "projection/box.h"

#include <algorithm>

bool isBoxValid(const Box& box) { return box.max.x >= box.min.x && box.max.y >= box.min.y && box.max.z >= box.min.z; }

void extendBoxByPoint(Box& box, const MvGePoint3d& point) { extendBoxByBox(box, {point, point}); }

void extendBoxByBox(Box& box, const Box& other) {
  if (!isBoxValid(other)) return;
  // A box can be invalid on one axis alone, so it is replaced whole rather than mixed with the
  // other.
  if (!isBoxValid(box)) box = other;
  for (int axis = 0; axis < 3; ++axis) {
    box.min[axis] = std::min(box.min[axis], other.min[axis]);
    box.max[axis] = std::max(box.max[axis], other.max[axis]);
  }
}

Box boxFromPoints(const MvGePoint3d& p, const MvGePoint3d& q) {
  Box box{p, p};
  extendBoxByPoint(box, q);
  return box;
}

bool areBoxesSeparated(const Box& a, const Box& b, const MvGeTol& tol) {
  const double gap = tol.equalPoint();
  for (int axis = 0; axis < 3; ++axis) {
    // A gap on one axis is enough. With a tolerance of 0.1, ranges ending at 1 and starting at
    // 1.05 still touch.
    if (b.min[axis] - gap > a.max[axis] || a.min[axis] > b.max[axis] + gap) return true;
  }
  return false;
}

BoxIndex::BoxIndex(const std::vector<Box>& boxes) {
  nodes_.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Invalid boxes get no node, so `i` is stored to keep answers in terms of the caller's list.
    if (isBoxValid(boxes[i])) nodes_.push_back({boxes[i], {}, i});
  }
  build(0, nodes_.size());
}

void BoxIndex::build(std::size_t begin, std::size_t end) {
  if (begin == end) return;
  Box bounds;
  for (std::size_t i = begin; i < end; ++i) extendBoxByBox(bounds, nodes_[i].box);
  const MvGeVector3d size = bounds.max - bounds.min;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;

  const std::size_t middle = (begin + end) / 2;
  // The sum of both ends is twice the centre and sorts the same. Only the split about the middle
  // is needed, not a full sort.
  std::ranges::nth_element(nodes_.data() + begin, nodes_.data() + middle, nodes_.data() + end, {},
                           [axis](const Node& node) { return node.box.min[axis] + node.box.max[axis]; });
  // Must follow the reordering, which decides the node that lands in the middle. The calls below
  // leave that node in place.
  nodes_[middle].bounds = bounds;
  build(begin, middle);
  build(middle + 1, end);
}

std::vector<std::size_t> BoxIndex::touching(const Box& box, const MvGeTol& tol) const {
  std::vector<std::size_t> found;
  collect(0, nodes_.size(), box, tol, found);
  // The tree is walked in its own order, so the positions come out mixed.
  std::ranges::sort(found);
  return found;
}

void BoxIndex::collect(std::size_t begin, std::size_t end, const Box& box, const MvGeTol& tol,
                       std::vector<std::size_t>& found) const {
  if (begin == end) return;
  const std::size_t middle = (begin + end) / 2;
  const Node& node = nodes_[middle];
  // `bounds` covers both halves as well, so the whole range can be skipped.
  if (areBoxesSeparated(node.bounds, box, tol)) return;
  if (!areBoxesSeparated(node.box, box, tol)) found.push_back(node.position);
  collect(begin, middle, box, tol, found);
  collect(middle + 1, end, box, tol, found);
}
