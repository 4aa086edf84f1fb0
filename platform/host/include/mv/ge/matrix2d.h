#pragma once

#include "mv/ge/point2d.h"

// An affine map of the plane, given by the images of the origin and of the two axes.
class MvGeMatrix2d {
 public:
  static const MvGeMatrix2d kIdentity;

  MvGeMatrix2d& setCoordSystem(const MvGePoint2d& origin, const MvGeVector2d& xAxis, const MvGeVector2d& yAxis) {
    origin_ = origin;
    xAxis_ = xAxis;
    yAxis_ = yAxis;
    return *this;
  }

  MvGeVector2d operator*(const MvGeVector2d& vector) const { return xAxis_ * vector.x + yAxis_ * vector.y; }
  MvGePoint2d operator*(const MvGePoint2d& point) const { return origin_ + *this * point.asVector(); }

  bool isEqualTo(const MvGeMatrix2d& other, const MvGeTol& tol = MvGeContext::gTol) const {
    return origin_.isEqualTo(other.origin_, tol) && xAxis_.isEqualTo(other.xAxis_, tol) &&
           yAxis_.isEqualTo(other.yAxis_, tol);
  }

 private:
  MvGePoint2d origin_;
  MvGeVector2d xAxis_{1, 0};
  MvGeVector2d yAxis_{0, 1};
};

inline constexpr MvGeMatrix2d MvGeMatrix2d::kIdentity{};
