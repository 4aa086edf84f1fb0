/*
 * Describes a plane or a bounded piece of one by an origin, two axes and a range for each
 * parameter. The axes need be neither of unit length nor square to each other, and one unit of u
 * or v is one whole axis. Inverting a point keeps to the ranges, and distanceTo builds on that
 * result.
 */
#include "mv/ge/plane.h"

#include <algorithm>

#include "ge/numerics.h"
#include "mv/ge/line.h"

void MvGePlanarEnt::get(MvGePoint3d& origin, MvGeVector3d& uAxis, MvGeVector3d& vAxis) const {
  origin = origin_;
  uAxis = uAxis_;
  vAxis = vAxis_;
}

void MvGePlanarEnt::getCoordSystem(MvGePoint3d& origin, MvGeVector3d& xAxis, MvGeVector3d& yAxis) const {
  origin = origin_;
  xAxis = uAxis_.normal();
  // The y axis is worked out anew from the normal, so it is square to x even where vAxis_ is skew.
  yAxis = normal().crossProduct(xAxis);
}

void MvGePlanarEnt::setEnvelope(const MvGeInterval& u, const MvGeInterval& v) {
  uRange_ = u;
  vRange_ = v;
}

void MvGePlanarEnt::getEnvelope(MvGeInterval& u, MvGeInterval& v) const {
  u = uRange_;
  v = vRange_;
}

bool MvGePlanarEnt::isCoplanarTo(const MvGePlanarEnt& other, const MvGeTol& tol) const {
  return normal().isParallelTo(other.normal(), tol) && std::abs(signedDistanceTo(other.origin_)) <= tol.equalPoint();
}

bool MvGePlanarEnt::isOn(const MvGeLinearEnt3d& line, const MvGeTol& tol) const {
  return std::abs(signedDistanceTo(line.pointOnLine())) <= tol.equalPoint() &&
         normal().isPerpendicularTo(line.direction(), tol);
}

void MvGePlanarEnt::transformBy(const MvGeMatrix3d& matrix) {
  // The axes keep any scaling, so a point of the plane has the same u and v after the move and the
  // ranges still fit.
  origin_.transformBy(matrix);
  uAxis_.transformBy(matrix);
  vAxis_.transformBy(matrix);
}

MvGeSurface::Evaluation MvGePlanarEnt::evaluate(const MvGePoint2d& param) const {
  return {origin_ + uAxis_ * param.x + vAxis_ * param.y, uAxis_, vAxis_, normal()};
}

MvGePoint2d MvGePlanarEnt::paramOf(const MvGePoint3d& point, const MvGeTol&) const {
  // The v axis is negated because closestOnLines matches s * a with offset + t * b, while here
  // both terms are to add up to the offset.
  const auto [u, v] = ge::closestOnLines(uAxis_, uRange_, point - origin_, -vAxis_, vRange_);
  return {u, v};
}

double MvGePlanarEnt::distanceTo(const MvGePoint3d& point, const MvGeTol& tol) const {
  // Measuring along the normal keeps the rounding of far or skew axes out.
  const MvGePoint2d param = paramOf(point, tol);
  const auto isInside = [](const MvGeInterval& range, double t) {
    return t > range.lowerBound() && t < range.upperBound();
  };
  // A parameter on a border may have been clamped there, and then the distance along the normal is
  // too short: for the unit square, the point (2, 0.5, 0) is 1 away, not 0.
  if (isInside(uRange_, param.x) && isInside(vRange_, param.y) && !normal().isZeroLength()) {
    return std::abs(signedDistanceTo(point));
  }
  return point.distanceTo(evalPoint(param));
}

std::optional<MvGePlane> MvGePlane::through(std::span<const MvGePoint3d> points, const MvGeTol& tol) {
  if (points.empty()) return std::nullopt;
  // The widest triangle among the points gives the steadiest normal.
  const MvGePoint3d& origin = points.front();
  const auto farthest = [&](const auto& measure) {
    return std::ranges::max(points, {}, [&](const MvGePoint3d& point) { return measure(point - origin); }) - origin;
  };
  const MvGeVector3d along = farthest([](const MvGeVector3d& v) { return v.length(); }).normal();
  MvGeVector3d normal =
      along.crossProduct(farthest([&](const MvGeVector3d& v) { return along.crossProduct(v).length(); }));
  // As `along` has unit length, this length is the greatest distance of a point from the line.
  // Points on one line get some normal square to it, and points that coincide get the z axis.
  if (normal.length() <= tol.equalPoint()) normal = along.crossProduct(along.perpVector());
  if (normal.isZeroLength()) normal = MvGeVector3d::kZAxis;

  double turning = 0;
  for (size_t i = 2; i < points.size(); ++i) {
    // Sums twice the signed areas of the triangles fanned out from the first point. The unit
    // square gives 1 + 1 = 2 when it runs counter-clockwise about the normal and -2 otherwise,
    // which turns the normal over.
    turning += (points[i - 1] - origin).crossProduct(points[i] - origin).dotProduct(normal);
  }
  const MvGePlane plane(origin, turning < 0 ? -normal : normal);
  if (!std::ranges::all_of(points, [&](const MvGePoint3d& point) { return plane.isOn(point, tol); })) {
    return std::nullopt;
  }
  return plane;
}
