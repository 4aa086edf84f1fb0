/*
 * Measures bodies in world space: the plane of a flat one, the mass of a solid, the area
 * properties of a region. For a region the plane is found first and checked against the caller's
 * axes, and the body is then laid into z = 0, where the measuring is done.
 */
#include "operations/properties.h"

#include <cmath>

#include "geometry/body_queries.h"
#include "geometry/body_space.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "mv/ge/plane.h"

namespace {

constexpr MvGeTol kCoplanarTolerance(1e-6, 1e-6);

bool isUnit(const MvGeVector3d& axis) { return std::abs(axis.length() - 1) <= MvGeContext::gTol.equalVector(); }

// For a body in the plane z = 0.
Mvad::ErrorStatus measureInXyPlane(BODY* body, MvAreaProperties& properties) {
  if (!regionAreaProps(body, properties)) return Mvad::eModelingFailure;
  // Without extents the call still succeeds, and the two corners keep their former values.
  if (MvGeBoundBlock3d box; entityExtents(body, box)) {
    properties.extentsLow = {box.minPoint().x, box.minPoint().y};
    properties.extentsHigh = {box.maxPoint().x, box.maxPoint().y};
  }
  return Mvad::eOk;
}

}  // namespace

Mvad::ErrorStatus getPlanarBodyPlane(BODY* body, MvGePlane& plane) {
  if (!getCoplanarPlane(body, plane)) return Mvad::eInvalidInput;
  if (MvGeMatrix3d placement; getBodyTransform(body, placement)) {
    // A mirror turns the cross product of the axes round, but not the side that the faces look to.
    MvGePoint3d origin;
    MvGeVector3d u, v;
    plane.get(origin, u, v);
    // Mirroring in x turns u = x, v = y into -x and y, whose cross product is -z although the face
    // still looks to +z. Swapped first, they give y and -x, whose product is +z.
    if (placement.det() < 0) plane.set(origin, v, u);
    plane.transformBy(placement);
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus getBodyMassProperties(BODY* body, MvMassProperties& properties) {
  if (!body) return Mvad::eInvalidInput;
  if (!bodyMassProps(body, properties, kRoughAccuracy)) return Mvad::eModelingFailure;
  entityExtents(body, properties.extents);
  return Mvad::eOk;
}

Mvad::ErrorStatus getRegionAreaProperties(BODY* body, const MvGePoint3d& origin, const MvGeVector3d& xAxis,
                                          const MvGeVector3d& yAxis, MvAreaProperties& properties) {
  if (!isUnit(xAxis) || !isUnit(yAxis) || !xAxis.isPerpendicularTo(yAxis)) return Mvad::eInvalidInput;
  MvGePlane plane;
  if (getPlanarBodyPlane(body, plane) != Mvad::eOk) return Mvad::eInvalidInput;
  if (!plane.isCoplanarTo(MvGePlane(origin, xAxis, yAxis), kCoplanarTolerance)) return Mvad::eInvalidInput;

  // Both are taken from the body as it stands, since laying it into another plane changes neither
  // lengths nor areas.
  totalEdgeLength(body, properties.perimeter);
  entityArea(body, properties.area, kFineAccuracy);

  MvGeMatrix3d toWorld;
  // Maps the caller's system onto the world's: with the origin at (5, 0, 0) and unturned axes, a
  // centroid at (7, 1, 0) is measured as (2, 1).
  toWorld.setToAlignCoordSys(origin, xAxis, yAxis, plane.normal(), MvGePoint3d::kOrigin, MvGeVector3d::kXAxis,
                             MvGeVector3d::kYAxis, MvGeVector3d::kZAxis);
  if (toWorld == MvGeMatrix3d::kIdentity) return measureInXyPlane(body, properties);
  // The move is made on a copy, so that the caller's body stays where it is.
  const Owned<BODY> aligned = copyBody(body);
  if (!aligned || !transformEntity(aligned.get(), toWorld)) return Mvad::eModelingFailure;
  return measureInXyPlane(aligned.get(), properties);
}
