#pragma once

#include <cmath>

#include "mv/ge/constants.h"
#include "mv/ge/tolerance.h"

struct MvGeMatrix3d;

struct MvGeVector3d {
  double x = 0, y = 0, z = 0;

  static const MvGeVector3d kIdentity;  // the zero vector
  static const MvGeVector3d kXAxis;
  static const MvGeVector3d kYAxis;
  static const MvGeVector3d kZAxis;

  constexpr MvGeVector3d() = default;
  constexpr MvGeVector3d(double x, double y, double z) : x(x), y(y), z(z) {}

  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  MvGeVector3d operator+(const MvGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  MvGeVector3d operator-(const MvGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  MvGeVector3d operator-() const { return {-x, -y, -z}; }
  MvGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  MvGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  MvGeVector3d& operator+=(const MvGeVector3d& v) { return *this = *this + v; }
  MvGeVector3d& operator-=(const MvGeVector3d& v) { return *this = *this - v; }
  MvGeVector3d& operator*=(double s) { return *this = *this * s; }
  MvGeVector3d& operator/=(double s) { return *this = *this / s; }
  bool operator==(const MvGeVector3d& v) const { return isEqualTo(v); }

  double dotProduct(const MvGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  MvGeVector3d crossProduct(const MvGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  double lengthSqrd() const { return dotProduct(*this); }
  double length() const { return std::sqrt(lengthSqrd()); }

  // A vector of zero length stays as it is.
  MvGeVector3d normal(const MvGeTol& tol = MvGeContext::gTol) const {
    return isZeroLength(tol) ? *this : *this / length();
  }
  MvGeVector3d& normalize(const MvGeTol& tol = MvGeContext::gTol) { return *this = normal(tol); }
  MvGeVector3d& negate() { return *this = -*this; }
  MvGeVector3d& transformBy(const MvGeMatrix3d& matrix);
  MvGeVector3d& rotateBy(double angle, const MvGeVector3d& axis);

  // The unit x axis that the arbitrary-axis rule gives a plane with this normal.
  MvGeVector3d perpVector() const;
  MvGeVector3d orthoProject(const MvGeVector3d& planeNormal) const;

  // In [0, pi].
  double angleTo(const MvGeVector3d& v) const;
  // In [0, 2 pi), counter-clockwise seen from the tip of `reference`.
  double angleTo(const MvGeVector3d& v, const MvGeVector3d& reference) const;

  bool isZeroLength(const MvGeTol& tol = MvGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isEqualTo(const MvGeVector3d& v, const MvGeTol& tol = MvGeContext::gTol) const {
    return (*this - v).isZeroLength(tol);
  }
  // These three compare directions, and are false when either vector has none.
  bool isParallelTo(const MvGeVector3d& v, const MvGeTol& tol = MvGeContext::gTol) const;
  bool isCodirectionalTo(const MvGeVector3d& v, const MvGeTol& tol = MvGeContext::gTol) const;
  bool isPerpendicularTo(const MvGeVector3d& v, const MvGeTol& tol = MvGeContext::gTol) const;
};

inline constexpr MvGeVector3d MvGeVector3d::kIdentity{0, 0, 0};
inline constexpr MvGeVector3d MvGeVector3d::kXAxis{1, 0, 0};
inline constexpr MvGeVector3d MvGeVector3d::kYAxis{0, 1, 0};
inline constexpr MvGeVector3d MvGeVector3d::kZAxis{0, 0, 1};

inline MvGeVector3d operator*(double s, const MvGeVector3d& v) { return v * s; }
