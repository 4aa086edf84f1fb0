/*
 * Maps points, vectors and curves by the projector's mode; modes other than the two plane modes
 * return them unchanged.
 */
#include "projection/projector.h"

#include "mv/ge/plane.h"

namespace {

CurvePtr flattened(CurvePtr curve, const MvGePoint3d& origin, const MvGeVector3d& normal) {
  CurvePtr shadow = curve->project(MvGePlane(origin, normal), normal);
  // If the projection yields no curve, the caller gets the one it passed in, not null.
  return shadow ? std::move(shadow) : std::move(curve);
}

}  // namespace

MvGePoint3d Projector::projectPoint(const MvGePoint3d& point) const {
  if (mode == kProjectOntoPlane) return origin + projectVector(point - origin);
  if (mode != kProjectToPlaneCoords) return point;
  const MvGePoint3d inPlane = matrix * point;
  // The depth left after the transform is dropped, so all points share z = 0.
  return {inPlane.x, inPlane.y, 0};
}

MvGeVector3d Projector::projectVector(const MvGeVector3d& vector) const {
  if (mode == kProjectOntoPlane) return vector.orthoProject(direction.normal());
  return mode == kProjectToPlaneCoords ? matrix * vector : vector;
}

CurvePtr Projector::projectCurve(CurvePtr curve) const {
  if (mode == kProjectOntoPlane) return flattened(std::move(curve), origin, direction);
  if (mode != kProjectToPlaneCoords) return curve;
  // Changes the curve in place, so the caller has to hand it over.
  curve->transformBy(matrix);
  return flattened(std::move(curve), MvGePoint3d::kOrigin, MvGeVector3d::kZAxis);
}
