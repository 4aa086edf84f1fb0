#pragma once

#include "mv/ge/vector2d.h"

struct MvGePoint2d {
  double x = 0, y = 0;

  static const MvGePoint2d kOrigin;

  constexpr MvGePoint2d() = default;
  constexpr MvGePoint2d(double x, double y) : x(x), y(y) {}

  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
  MvGePoint2d operator+(const MvGeVector2d& v) const { return {x + v.x, y + v.y}; }
  MvGePoint2d operator-(const MvGeVector2d& v) const { return {x - v.x, y - v.y}; }
  MvGeVector2d operator-(const MvGePoint2d& p) const { return {x - p.x, y - p.y}; }
  bool operator==(const MvGePoint2d& p) const { return isEqualTo(p); }

  MvGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const MvGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const MvGePoint2d& p, const MvGeTol& tol = MvGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
};

inline constexpr MvGePoint2d MvGePoint2d::kOrigin{0, 0};
