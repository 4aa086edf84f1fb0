#pragma once

#include "mv/ge/bound_block.h"

// The box around an entity. It starts empty and grows by the points that it is given.
class MvDbExtents {
 public:
  MvDbExtents() = default;
  MvDbExtents(const MvGePoint3d& min, const MvGePoint3d& max) : box_(min, max), empty_(false) {}

  void set(const MvGePoint3d& min, const MvGePoint3d& max) { *this = {min, max}; }
  void addPoint(const MvGePoint3d& point) {
    if (empty_) set(point, point);
    box_.extend(point);
  }

  bool isEmpty() const { return empty_; }
  const MvGePoint3d& minPoint() const { return box_.minPoint(); }
  const MvGePoint3d& maxPoint() const { return box_.maxPoint(); }

 private:
  MvGeBoundBlock3d box_;
  bool empty_ = true;
};
