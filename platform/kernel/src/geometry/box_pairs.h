#pragma once

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "kernel/math.h"

namespace kernel {

// The positions of the boxes that overlap, the lesser first, in rising order.
inline std::vector<std::pair<int, int>> overlappingPairs(std::span<const SPAbox> boxes, double tolerance) {
  // Sweeping along no world axis keeps rows and columns of boxes apart.
  const SPAunit_vector sweep(0.8, 0.5, 0.3);
  std::vector<SPAinterval> extents;
  for (const SPAbox& box : boxes) extents.push_back(enlarge_box(box, tolerance).extent_along({}, sweep));
  std::vector<int> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](int i) { return extents[i].start_pt(); });

  std::vector<std::pair<int, int>> pairs;
  for (auto a = order.begin(); a != order.end(); ++a) {
    for (auto b = a + 1; b != order.end() && extents[*b].start_pt() <= extents[*a].end_pt(); ++b) {
      if (boxes[*a].overlaps(boxes[*b], tolerance)) pairs.emplace_back(std::minmax(*a, *b));
    }
  }
  std::ranges::sort(pairs);
  return pairs;
}

}  // namespace kernel
