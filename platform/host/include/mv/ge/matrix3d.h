#pragma once

#include "mv/ge/point3d.h"

class MvGePlane;

// An affine map that acts on column vectors: in a * b, b applies first. The last column is the translation.
struct MvGeMatrix3d {
  double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static const MvGeMatrix3d kIdentity;

  static MvGeMatrix3d translation(const MvGeVector3d& offset);
  static MvGeMatrix3d rotation(double angle, const MvGeVector3d& axis, const MvGePoint3d& center = {});
  static MvGeMatrix3d scaling(double factor, const MvGePoint3d& center = {});
  static MvGeMatrix3d mirroring(const MvGePlane& plane);
  // Onto the plane, along a direction that must not lie in it.
  static MvGeMatrix3d projection(const MvGePlane& plane, const MvGeVector3d& direction);
  // The plane through the origin whose axes follow from its normal by the arbitrary-axis rule.
  static MvGeMatrix3d planeToWorld(const MvGeVector3d& normal);
  static MvGeMatrix3d worldToPlane(const MvGeVector3d& normal);
  // The plane's own origin and axes.
  static MvGeMatrix3d planeToWorld(const MvGePlane& plane);
  static MvGeMatrix3d worldToPlane(const MvGePlane& plane);

  MvGeMatrix3d& setToRotation(double angle, const MvGeVector3d& axis, const MvGePoint3d& center = {}) {
    return *this = rotation(angle, axis, center);
  }
  MvGeMatrix3d& setToAlignCoordSys(const MvGePoint3d& fromOrigin, const MvGeVector3d& fromX, const MvGeVector3d& fromY,
                                   const MvGeVector3d& fromZ, const MvGePoint3d& toOrigin, const MvGeVector3d& toX,
                                   const MvGeVector3d& toY, const MvGeVector3d& toZ);
  MvGeMatrix3d& setCoordSystem(const MvGePoint3d& origin, const MvGeVector3d& xAxis, const MvGeVector3d& yAxis,
                               const MvGeVector3d& zAxis);
  void getCoordSystem(MvGePoint3d& origin, MvGeVector3d& xAxis, MvGeVector3d& yAxis, MvGeVector3d& zAxis) const;

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }
  MvGeMatrix3d operator*(const MvGeMatrix3d& first) const;
  MvGePoint3d operator*(const MvGePoint3d& point) const;
  MvGeVector3d operator*(const MvGeVector3d& vector) const;
  MvGeMatrix3d& preMultBy(const MvGeMatrix3d& left) { return *this = left * *this; }

  // A singular matrix stays as it is.
  MvGeMatrix3d inverse() const;
  MvGeMatrix3d& invert() { return *this = inverse(); }

  double det() const;
  // The length of the longest axis.
  double scale() const;
  // Whether the map keeps shapes: its axes are perpendicular and of one length.
  bool isUniScaledOrtho(const MvGeTol& tol = MvGeContext::gTol) const;
  bool isEqualTo(const MvGeMatrix3d& other, const MvGeTol& tol = MvGeContext::gTol) const;
  bool operator==(const MvGeMatrix3d& other) const { return isEqualTo(other); }
};

inline constexpr MvGeMatrix3d MvGeMatrix3d::kIdentity{};
