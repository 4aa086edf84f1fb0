/*
 * Finds points along a polyline from running lengths summed once at construction; it needs at
 * least two points.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "kernel/math.h"

namespace kernel {

// Points joined by straight pieces, and measured along them.
class Polyline {
 public:
  explicit Polyline(std::vector<SPAposition> points) : points_(std::move(points)), lengths_{0} {
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + distance_to_point(points_[i - 1], points_[i]));
  }

  // At that fraction of its length.
  SPAposition at(double fraction) const {
    const double length = fraction * lengths_.back();
    // With running lengths 0, 3 and 7, a fraction of 0.5 gives 3.5, an eighth into the second
    // piece. The clamp keeps a fraction of 1 in the last piece.
    const size_t piece =
        std::clamp<size_t>(std::ranges::upper_bound(lengths_, length) - lengths_.begin(), 1, points_.size() - 1);
    const double span = lengths_[piece] - lengths_[piece - 1];
    const double within = span > 0 ? (length - lengths_[piece - 1]) / span : 0;
    return interpolate(within, points_[piece - 1], points_[piece]);
  }

 private:
  std::vector<SPAposition> points_;
  std::vector<double> lengths_;
};

}  // namespace kernel
