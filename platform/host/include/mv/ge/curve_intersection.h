#pragma once

#include "mv/ge/curve.h"

// The points where two curves cross or touch, in the order of the first curve. Stretches that they share give none.
// A curve that is given twice is intersected with itself.
template <class Space>
class MvGeCurveCurveInt {
 public:
  using Point = typename Space::Point;
  using Curve = typename Space::Curve;

  MvGeCurveCurveInt(const Curve& first, const Curve& second, const MvGeTol& tol = MvGeContext::gTol);

  int numIntPoints() const { return static_cast<int>(points_.size()); }
  const Point& intPoint(int index) const { return points_[index]; }

 private:
  MvArray<Point> points_;
};

extern template class MvGeCurveCurveInt<MvGeSpace2d>;
extern template class MvGeCurveCurveInt<MvGeSpace3d>;

using MvGeCurveCurveInt2d = MvGeCurveCurveInt<MvGeSpace2d>;
using MvGeCurveCurveInt3d = MvGeCurveCurveInt<MvGeSpace3d>;
