/*
 * Offers plane helpers through one shared object that is created at the first request.
 */
#include "mv/ge/ge_ex_interface.h"

#include <algorithm>
#include <iterator>

#include "ge/outline.h"

const GeExInterface* GeExInterface::get() {
  static const GeExInterface instance;
  return &instance;
}

MvGePoint3d GeExInterface::projectOntoPlane(const MvGePlane& plane, const MvGePoint3d& point) const {
  // Relies on a unit normal: over the plane z = 0, (2, 3, 5) has distance 5 and lands on (2, 3,
  // 0).
  return point - plane.normal() * plane.signedDistanceTo(point);
}

Mvad::ErrorStatus GeExInterface::planeOfCurves(const MvGeCurve3dPtrArray& curves, MvGePlane& plane,
                                               const MvGeTol& tol) const {
  std::vector<MvGePoint3d> points;
  // The outlines are pooled, because curves that are flat one by one may still lie in different
  // planes.
  for (const auto& curve : curves) std::ranges::copy(ge::outlineOf(*curve), std::back_inserter(points));
  const std::optional<MvGePlane> found = MvGePlane::through(points, tol);
  if (!found) return Mvad::eNonCoplanarGeometry;
  plane = *found;
  return Mvad::eOk;
}
