/*
 * Builds affine maps of space and composes, inverts and compares them. A matrix is handled as four
 * columns: the images of the three axes and, last, of the origin. Most builders describe a map by
 * those images and hand them to setCoordSystem, which also writes the bottom row 0 0 0 1; the
 * arithmetic here reads only the upper three rows.
 */
#include "mv/ge/matrix3d.h"

#include <algorithm>

#include "mv/ge/plane.h"

namespace {

MvGeVector3d column(const MvGeMatrix3d& m, int i) { return {m(0, i), m(1, i), m(2, i)}; }

// The map that does `linear` to vectors and leaves one point where it is.
template <class Linear>
MvGeMatrix3d about(const MvGePoint3d& fixed, Linear linear) {
  // A point p goes to linear(p) plus this origin column, so `fixed` lands on itself. Scaling by 2
  // about (1, 0, 0) gives the column (1, 0, 0) - (2, 0, 0) = (-1, 0, 0), and x = 1 maps to 2 - 1 =
  // 1.
  return MvGeMatrix3d().setCoordSystem(fixed - linear(fixed.asVector()), linear(MvGeVector3d::kXAxis),
                                       linear(MvGeVector3d::kYAxis), linear(MvGeVector3d::kZAxis));
}

}  // namespace

MvGeMatrix3d MvGeMatrix3d::translation(const MvGeVector3d& offset) {
  MvGeMatrix3d result;
  // Only the last column is written; the rest must already be the identity that the default
  // constructor leaves.
  for (int row = 0; row < 3; ++row) result(row, 3) = offset[row];
  return result;
}

MvGeMatrix3d MvGeMatrix3d::rotation(double angle, const MvGeVector3d& axis, const MvGePoint3d& center) {
  return about(center, [&](MvGeVector3d v) { return v.rotateBy(angle, axis); });
}

MvGeMatrix3d MvGeMatrix3d::scaling(double factor, const MvGePoint3d& center) {
  return about(center, [&](const MvGeVector3d& v) { return v * factor; });
}

MvGeMatrix3d MvGeMatrix3d::mirroring(const MvGePlane& plane) {
  // Twice the in-plane part less the vector flips just the normal part: for a z normal, (1, 2, 3)
  // gives (2, 4, 0) - (1, 2, 3) = (1, 2, -3).
  return about(plane.pointOnPlane(), [&](const MvGeVector3d& v) { return v.orthoProject(plane.normal()) * 2 - v; });
}

MvGeMatrix3d MvGeMatrix3d::projection(const MvGePlane& plane, const MvGeVector3d& direction) {
  const MvGeVector3d normal = plane.normal();
  return about(plane.pointOnPlane(), [&](const MvGeVector3d& v) {
    // Takes away as much of the direction as cancels the part of v along the normal, so the length
    // and sign of the direction do not matter. The direction must not lie in the plane, or the
    // divisor is zero.
    return v - direction * (v.dotProduct(normal) / direction.dotProduct(normal));
  });
}

MvGeMatrix3d MvGeMatrix3d::planeToWorld(const MvGePlane& plane) {
  MvGePoint3d origin;
  MvGeVector3d xAxis;
  MvGeVector3d yAxis;
  plane.getCoordSystem(origin, xAxis, yAxis);
  return MvGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, plane.normal());
}

MvGeMatrix3d MvGeMatrix3d::worldToPlane(const MvGePlane& plane) { return planeToWorld(plane).inverse(); }

MvGeMatrix3d MvGeMatrix3d::planeToWorld(const MvGeVector3d& normal) {
  if (normal.isZeroLength()) return {};
  const MvGeVector3d xAxis = normal.perpVector();
  return MvGeMatrix3d().setCoordSystem({}, xAxis, normal.normal().crossProduct(xAxis), normal.normal());
}

MvGeMatrix3d MvGeMatrix3d::worldToPlane(const MvGeVector3d& normal) { return planeToWorld(normal).inverse(); }

MvGeMatrix3d& MvGeMatrix3d::setToAlignCoordSys(const MvGePoint3d& fromOrigin, const MvGeVector3d& fromX,
                                               const MvGeVector3d& fromY, const MvGeVector3d& fromZ,
                                               const MvGePoint3d& toOrigin, const MvGeVector3d& toX,
                                               const MvGeVector3d& toY, const MvGeVector3d& toZ) {
  // The inverse turns world coordinates into those of the first system, and the matrix multiplied
  // in front then places the same coordinates in the second.
  return setCoordSystem(fromOrigin, fromX, fromY, fromZ)
      .invert()
      .preMultBy(MvGeMatrix3d().setCoordSystem(toOrigin, toX, toY, toZ));
}

MvGeMatrix3d& MvGeMatrix3d::setCoordSystem(const MvGePoint3d& origin, const MvGeVector3d& xAxis,
                                           const MvGeVector3d& yAxis, const MvGeVector3d& zAxis) {
  return *this = {{{xAxis.x, yAxis.x, zAxis.x, origin.x},
                   {xAxis.y, yAxis.y, zAxis.y, origin.y},
                   {xAxis.z, yAxis.z, zAxis.z, origin.z},
                   {0, 0, 0, 1}}};
}

void MvGeMatrix3d::getCoordSystem(MvGePoint3d& origin, MvGeVector3d& xAxis, MvGeVector3d& yAxis,
                                  MvGeVector3d& zAxis) const {
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
  origin = MvGePoint3d::kOrigin + column(*this, 3);
}

MvGeMatrix3d MvGeMatrix3d::operator*(const MvGeMatrix3d& first) const {
  // The right-hand matrix acts first. Its origin is mapped as a point and so picks up this
  // matrix's translation; its axes are mapped as vectors and do not.
  return MvGeMatrix3d().setCoordSystem(*this * (first * MvGePoint3d::kOrigin), *this * column(first, 0),
                                       *this * column(first, 1), *this * column(first, 2));
}

MvGePoint3d MvGeMatrix3d::operator*(const MvGePoint3d& point) const {
  return MvGePoint3d::kOrigin + *this * point.asVector() + column(*this, 3);
}

MvGeVector3d MvGeMatrix3d::operator*(const MvGeVector3d& vector) const {
  return column(*this, 0) * vector.x + column(*this, 1) * vector.y + column(*this, 2) * vector.z;
}

MvGeMatrix3d MvGeMatrix3d::inverse() const {
  const double determinant = det();
  // A determinant that is zero, subnormal, infinite or NaN gives the matrix back unchanged, with
  // no error. A projection onto a plane is such a case.
  if (!std::isnormal(determinant)) return *this;
  MvGeMatrix3d result;
  for (int i = 0; i < 3; ++i) {
    // Each row is square to the two other columns and has a dot product of 1 with its own. The
    // last entry then undoes the translation.
    const MvGeVector3d row = column(*this, (i + 1) % 3).crossProduct(column(*this, (i + 2) % 3)) / determinant;
    for (int j = 0; j < 3; ++j) result(i, j) = row[j];
    result(i, 3) = -row.dotProduct(column(*this, 3));
  }
  return result;
}

double MvGeMatrix3d::det() const {
  return column(*this, 0).crossProduct(column(*this, 1)).dotProduct(column(*this, 2));
}

double MvGeMatrix3d::scale() const {
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

bool MvGeMatrix3d::isUniScaledOrtho(const MvGeTol& tol) const {
  // Chained rotations gather more rounding than the vector tolerance allows.
  const double limit = std::max(tol.equalPoint(), tol.equalVector());
  const double size = scale();
  for (int i = 0; i < 3; ++i) {
    // A zero matrix divides to NaN, which the negated test below refuses. Mirrored axes pass,
    // since handedness is not looked at.
    const MvGeVector3d axis = column(*this, i) / size;
    const MvGeVector3d next = column(*this, (i + 1) % 3) / size;
    if (!(std::abs(axis.length() - 1) <= limit && std::abs(axis.dotProduct(next)) <= limit)) return false;
  }
  return true;
}

bool MvGeMatrix3d::isEqualTo(const MvGeMatrix3d& other, const MvGeTol& tol) const {
  for (int i = 0; i < 3; ++i) {
    if (!column(*this, i).isEqualTo(column(other, i), tol)) return false;
  }
  return (*this * MvGePoint3d::kOrigin).isEqualTo(other * MvGePoint3d::kOrigin, tol);
}
