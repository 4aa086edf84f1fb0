// What the host asks about the held body.

#include "geometry/body_queries.h"
#include "geometry/body_space.h"
#include "geometry/measures.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/key_points.h"
#include "operations/properties.h"
#include "runtime/catch_status.h"
#include "runtime/thread_context.h"

bool KvModelerGeometryFull::getTransform(MvGeMatrix3d& matrix) const { return getBodyTransform(singleBody(), matrix); }

Mvad::ErrorStatus KvModelerGeometryFull::getPlane(MvGePlane& plane) const {
  kvEnsureThreadContext();
  return firstBody() ? getPlanarBodyPlane(firstBody(), plane) : Mvad::eInvalidInput;
}

// Without a body the kind is kNone, so callers can switch on the result without testing for a body
// first.
BodyKind KvModelerGeometryFull::getBodyKind() const {
  return firstBody() ? classifyBody(firstBody()) : BodyKind::kNone;
}

// A geometry without a body has area 0 and succeeds, whereas getPlane and getPerimeter report an
// error for it.
Mvad::ErrorStatus KvModelerGeometryFull::getArea(double& area) const {
  if (firstBody()) return entityArea(firstBody(), area, kFineAccuracy) ? Mvad::eOk : Mvad::eInvalidInput;
  area = 0;
  return Mvad::eOk;
}

// The kind test also covers the empty geometry: kNone is neither a region nor a sheet, so
// firstBody is not null by the time the edges are measured.
Mvad::ErrorStatus KvModelerGeometryFull::getPerimeter(double& perimeter) const {
  const BodyKind kind = getBodyKind();
  if (kind != BodyKind::kRegion && kind != BodyKind::kSheet) return Mvad::eModelingFailure;
  return totalEdgeLength(firstBody(), perimeter) ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus KvModelerGeometryFull::getAreaProperties(const MvGePoint3d& origin, const MvGeVector3d& xAxis,
                                                           const MvGeVector3d& yAxis,
                                                           MvAreaProperties& properties) const {
  return firstBody() ? getRegionAreaProperties(firstBody(), origin, xAxis, yAxis, properties) : Mvad::eInvalidInput;
}

// An absent body is passed on as null, which leaves the status to getBodyMassProperties.
Mvad::ErrorStatus KvModelerGeometryFull::getMassProperties(MvMassProperties& properties) const {
  return getBodyMassProperties(firstBody(), properties);
}

// A null geometry succeeds with a box shrunk to the origin, so a caller that merges extents will
// take in that point.
Mvad::ErrorStatus KvModelerGeometryFull::getGeomExtents(MvDbExtents& extents) const {
  if (!isNull()) return getBodyBoundBlock(extents);
  extents.set(MvGePoint3d::kOrigin, MvGePoint3d::kOrigin);
  return Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::getBodyBoundBlock(MvDbExtents& extents) const {
  return entityExtents(singleBody(), extents) ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus KvModelerGeometryFull::getKeyPoints(MvGePoint3dArray& points) const {
  return firstBody() ? collectBodyKeyPoints(firstBody(), points) : Mvad::eInvalidInput;
}

// A null geometry is refused, but a body of some other kind gives eOk with no points added. The
// switch runs inside catchStatus so that an error raised while collecting comes back as a status.
Mvad::ErrorStatus KvModelerGeometryFull::getOsnapPoints(OsnapMode mode, MvGePoint3dArray& points) const {
  if (isNull()) return Mvad::eInvalidInput;
  return catchStatus([&] {
    switch (getBodyKind()) {
      case BodyKind::kSolid: return getOsnapPointsSolid(mode, points);
      case BodyKind::kRegion: return getOsnapPointsRegion(mode, points);
      case BodyKind::kSheet: return getOsnapPointsSurface(mode, points);
      default: return Mvad::eOk;
    }
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::getOsnapPointsSolid(OsnapMode mode, MvGePoint3dArray& points) const {
  return collectSolidSnapPoints(body(), mode, points);
}
