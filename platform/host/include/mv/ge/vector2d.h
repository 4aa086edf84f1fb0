#pragma once

#include <cmath>

#include "mv/ge/constants.h"
#include "mv/ge/tolerance.h"

struct MvGeVector2d {
  double x = 0, y = 0;

  static const MvGeVector2d kXAxis;

  constexpr MvGeVector2d() = default;
  constexpr MvGeVector2d(double x, double y) : x(x), y(y) {}

  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
  MvGeVector2d operator+(const MvGeVector2d& v) const { return {x + v.x, y + v.y}; }
  MvGeVector2d operator-(const MvGeVector2d& v) const { return {x - v.x, y - v.y}; }
  MvGeVector2d operator-() const { return {-x, -y}; }
  MvGeVector2d operator*(double s) const { return {x * s, y * s}; }
  MvGeVector2d operator/(double s) const { return {x / s, y / s}; }
  bool operator==(const MvGeVector2d& v) const { return isEqualTo(v); }

  double dotProduct(const MvGeVector2d& v) const { return x * v.x + y * v.y; }
  double lengthSqrd() const { return dotProduct(*this); }
  double length() const { return std::sqrt(lengthSqrd()); }
  // From the x axis, in [0, 2 pi).
  double angle() const;

  // A vector of zero length stays as it is.
  MvGeVector2d normal(const MvGeTol& tol = MvGeContext::gTol) const {
    return isZeroLength(tol) ? *this : *this / length();
  }
  // A quarter turn counter-clockwise.
  MvGeVector2d perpVector() const { return {-y, x}; }

  bool isZeroLength(const MvGeTol& tol = MvGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isEqualTo(const MvGeVector2d& v, const MvGeTol& tol = MvGeContext::gTol) const {
    return (*this - v).isZeroLength(tol);
  }
};

inline constexpr MvGeVector2d MvGeVector2d::kXAxis{1, 0};

inline MvGeVector2d operator*(double s, const MvGeVector2d& v) { return v * s; }
