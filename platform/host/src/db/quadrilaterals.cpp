/*
 * Answers transforms, extents and the plane from one set of corners, so the solid, trace and face
 * entities derived from the quadrilateral share the same geometry code.
 */
#include "mv/db/quadrilaterals.h"

#include "db/tolerance.h"
#include "mv/ge/plane.h"

MVRX_DEFINE_MEMBERS(MvDbQuadrilateral, MvDbEntity);
MVRX_DEFINE_MEMBERS(MvDbSolid, MvDbQuadrilateral);
MVRX_DEFINE_MEMBERS(MvDbTrace, MvDbQuadrilateral);
MVRX_DEFINE_MEMBERS(MvDbFace, MvDbQuadrilateral);

Mvad::ErrorStatus MvDbQuadrilateral::transformBy(const MvGeMatrix3d& matrix) {
  for (MvGePoint3d& corner : corners_) corner.transformBy(matrix);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbQuadrilateral::getGeomExtents(MvDbExtents& extents) const {
  extents = {};
  for (const MvGePoint3d& corner : corners_) extents.addPoint(corner);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbQuadrilateral::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  const std::optional<MvGePlane> found = MvGePlane::through(outline(), kIncidenceTol);
  // Without a plane through the outline within the tolerance, the base class fills both results
  // and decides the status.
  if (!found) return MvDbEntity::getPlane(plane, planarity);
  plane = *found;
  planarity = MvDb::kPlanar;
  return Mvad::eOk;
}
