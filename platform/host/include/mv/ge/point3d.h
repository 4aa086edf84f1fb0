#pragma once

#include "mv/ge/vector3d.h"

struct MvGePoint3d {
  double x = 0, y = 0, z = 0;

  static const MvGePoint3d kOrigin;

  constexpr MvGePoint3d() = default;
  constexpr MvGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}

  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  MvGePoint3d operator+(const MvGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  MvGePoint3d operator-(const MvGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  MvGeVector3d operator-(const MvGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  MvGePoint3d& operator+=(const MvGeVector3d& v) { return *this = *this + v; }
  MvGePoint3d& operator-=(const MvGeVector3d& v) { return *this = *this - v; }
  bool operator==(const MvGePoint3d& p) const { return isEqualTo(p); }

  MvGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const MvGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const MvGePoint3d& p, const MvGeTol& tol = MvGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  MvGePoint3d& transformBy(const MvGeMatrix3d& matrix);
};

inline constexpr MvGePoint3d MvGePoint3d::kOrigin{0, 0, 0};
