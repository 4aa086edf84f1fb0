#pragma once

#include <algorithm>

#include "mv/ge/point2d.h"
#include "mv/ge/point3d.h"

// A box along the coordinate axes; by default the single point at the origin.
template <class Point, int kDimension>
class MvGeBoundBlock {
 public:
  MvGeBoundBlock() = default;
  MvGeBoundBlock(const Point& corner, const Point& opposite) { set(corner, opposite); }

  MvGeBoundBlock& set(Point corner, Point opposite) {
    min_ = max_ = corner;
    return extend(opposite);
  }
  MvGeBoundBlock& extend(const Point& point) {
    for (int i = 0; i < kDimension; ++i) {
      min_[i] = std::min(min_[i], point[i]);
      max_[i] = std::max(max_[i], point[i]);
    }
    return *this;
  }

  const Point& minPoint() const { return min_; }
  const Point& maxPoint() const { return max_; }
  void getMinMaxPoints(Point& min, Point& max) const {
    min = min_;
    max = max_;
  }

 private:
  Point min_;
  Point max_;
};

using MvGeBoundBlock2d = MvGeBoundBlock<MvGePoint2d, 2>;
using MvGeBoundBlock3d = MvGeBoundBlock<MvGePoint3d, 3>;
