/*
 * Works out the matrices that bring a sweep's profile and path together, without moving either.
 * computeSweepAlignment picks one of three ways by the align option; two are plain shifts. The
 * full alignment chooses a base point, builds one frame on the profile and one on the path, maps
 * the first onto the second and then turns the result by the align angle. The record's `found` and
 * `basePoint` are read throughout, so they must be set beforehand.
 */
#include "operations/sweep_alignment.h"

#include <cmath>

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/containment.h"
#include "kernel/query.h"
#include "mv/db/conics.h"
#include "mv/db/database.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "operations/path_extrusion.h"

namespace {

constexpr double kTol = 1e-10;

bool liesOn(const MvDbCurve& curve, const MvGePoint3d& point) {
  double param = 0;
  return curveParamAtPoint(curve, point, param) == Mvad::eOk;
}

// Both limits are left out: an eighth of a turn passes, while 0 and an exact quarter turn do not.
bool isUnderAQuarterTurn(double angle) { return angle > kTol && angle < kHalfPi - kTol; }

// Whether a conic profile is held by its centre. That of a short arc lies too far from it.
bool isHeldByCentre(const MvDbConic& conic, const SweepAlignGeometry& geometry) {
  // An arc needs at least a quarter turn, or none at all, and its centre on the path. A conic that
  // is neither arc nor ellipse passes further down without any test.
  if (const auto arc = MvDbArc::cast(&conic))
    return !isUnderAQuarterTurn(arc->totalAngle()) && liesOn(geometry.path, arc->center());
  const auto ellipse = MvDbEllipse::cast(&conic);
  if (!ellipse) return true;
  const double angle = std::abs(ellipse->startAngle() - ellipse->endAngle());
  if (isUnderAQuarterTurn(angle) || !liesOn(geometry.path, ellipse->center())) return false;
  // An angle of 0 or a quarter turn is enough by itself. Any other, such as 2 pi for an ellipse
  // from 0 to 2 pi, also needs the profile's plane not to be parallel to the path's.
  return isEqualWithTol(angle, 0, kTol) || isEqualWithTol(angle, kHalfPi, kTol) ||
         !geometry.profilePlane.normal().isParallelTo(geometry.pathPlane.normal());
}

AlignFrame planarProfileFrame(const SweepAlignGeometry& geometry) {
  MvGeVector3d z = geometry.profilePlane.normal();
  // Gives opposite normals one direction, so that the frame does not hang on how the profile was
  // drawn: (0, 0, -1) becomes (0, 0, 1) and (-1, 0, 0) becomes (1, 0, 0).
  if (z.z < -kTol || (z.x < -kTol && z.isParallelTo(MvGeVector3d::kXAxis))) z.negate();
  const AlignFrame frame{z.perpVector(), z};
  // The axis that stands upright on a planar path stays so.
  const bool yIsUpright = geometry.pathPlanarity == MvDb::kPlanar &&
                          frame.y().isParallelTo(geometry.pathPlane.normal(), uniformGeTol(kTol));
  // The old y becomes x because pathAlignFrame builds its own x as a cross product with the
  // tangent, which is upright too when the profile's normal lies in the path's plane.
  return yIsUpright ? AlignFrame{frame.y(), z} : frame;
}

AlignFrame linearProfileFrame(const MvDbCurve& profile) {
  const MvGeVector3d along = curveEnd(profile) - curveStart(profile);
  const auto line = MvDbLine::cast(&profile);
  const MvGeVector3d normal = line ? line->normal() : MvGeVector3d::kZAxis;
  // The second axis must be square to the first. A line along z whose normal is z as well
  // therefore gets some perpendicular vector instead.
  return {along, normal.isPerpendicularTo(along) ? normal : along.perpVector()};
}

// The x axis across the path that follows the user's coordinate system, where one does.
MvGeVector3d acrossByUcs(const AlignFrame& ucs, const AlignFrame& path, bool planarProfile) {
  // A planar profile takes the UCS axis that follows the path's own in the cycle x, y, z, with its
  // sign from the matching component of path.x. For a path along the UCS x axis and a path.x of
  // (0, -0.7, 0.7), that is the negative UCS y axis. A path along none of the axes keeps its x.
  if (!planarProfile) return ucs.z.isParallelTo(path.z) ? path.x : ucs.z.crossProduct(path.z);
  if (path.z.isParallelTo(ucs.z)) return path.x.x < 0 ? -ucs.x : ucs.x;
  if (path.z.isParallelTo(ucs.x)) return path.x.y < 0 ? -ucs.y() : ucs.y();
  if (path.z.isParallelTo(ucs.y())) return path.x.z < 0 ? -ucs.z : ucs.z;
  return path.x;
}

}  // namespace

// The struct keeps references, so the profile and the path must outlive it.
SweepAlignGeometry::SweepAlignGeometry(const MvDbEntity& profile, const MvDbCurve& path, const BODY* profileBody)
    : pathStart(curveStart(path)), pathEnd(curveEnd(path)), profile(profile), path(path) {
  profile.getPlane(profilePlane, profilePlanarity);
  path.getPlane(pathPlane, pathPlanarity);
  const auto polyline = MvDb3dPolyline::cast(&profile);
  // A simple polyline that made a single edge is one straight segment. Its plane says nothing
  // useful, so the frame comes from its direction.
  if (profilePlanarity == MvDb::kPlanar && polyline && polyline->polyType() == MvDb3dPolyline::kSimplePoly &&
      entities_of<EDGE>(profileBody).size() == 1) {
    profilePlanarity = MvDb::kLinear;
  }
}

MvGeMatrix3d frameToFrame(const MvGePoint3d& fromOrigin, const AlignFrame& from, const MvGePoint3d& toOrigin,
                          const AlignFrame& to) {
  return MvGeMatrix3d().setToAlignCoordSys(fromOrigin, from.x, from.y(), from.z, toOrigin, to.x, to.y(), to.z);
}

bool computeSweepAlignment(SweepAlignment& record, const MvDbEntity& profile, BODY* profileBody, const MvDbCurve& path,
                           const MvDbSweepOptions& options) {
  switch (options.align()) {
    case MvDbSweepOptions::kAlignSweepEntityToPath:
      record.profileMatrix = alignProfileToPathFrame(record, {profile, path, profileBody}, options);
      return true;
    case MvDbSweepOptions::kTranslateSweepEntityToPath:
      record.profileMatrix = translateProfileToPathEnd(record, path, options);
      return true;
    case MvDbSweepOptions::kTranslatePathToSweepEntity:
      record.pathMatrix = translatePathToProfileEnd(record, profileBody, path);
      return true;
    default: return false;
  }
}

MvGeMatrix3d alignProfileToPathFrame(SweepAlignment& record, const SweepAlignGeometry& geometry,
                                     const MvDbSweepOptions& options) {
  MvGePoint3d base;
  chooseSweepBasePoint(geometry, record, options, base, record.pathPoint);
  AlignFrame from, to;
  // When the profile is square to the path already, the frames are not usable and a shift is
  // enough.
  const MvGeMatrix3d placement = alignFrames(geometry, options, from, to)
                                     ? frameToFrame(base, from, record.pathPoint, to)
                                     : MvGeMatrix3d::translation(record.pathPoint - base);
  if (!exceedsTol(options.alignAngle(), kTol)) return placement;
  const MvGeVector3d tangent = pathTangentAtAlignEnd(geometry.path, options);
  // The turn comes after the placement, since it goes about the path point, where the base point
  // lies only by then. At the path's end the tangent is reversed, so that the axis points into the
  // path.
  return MvGeMatrix3d::rotation(options.alignAngle(), options.alignStart() ? tangent : -tangent, record.pathPoint) *
         placement;
}

MvGeMatrix3d translateProfileToPathEnd(const SweepAlignment& record, const MvDbCurve& path,
                                       const MvDbSweepOptions& options) {
  return MvGeMatrix3d::translation(pathPointAtAlignEnd(path, options) - record.basePoint);
}

MvGeMatrix3d translatePathToProfileEnd(const SweepAlignment& record, BODY* profileBody, const MvDbCurve& path) {
  const MvGePoint3d nearer = isNearerToEnd(record.basePoint, path) ? curveEnd(path) : curveStart(path);
  // Starts as outside, so that a failed query leaves the path where it is.
  point_containment containment = point_outside;
  api_point_in_body(toKernel(nearer), profileBody, containment);
  return containment == point_outside ? MvGeMatrix3d() : MvGeMatrix3d::translation(record.basePoint - nearer);
}

// Computes where the profile is picked up and where it is put down. The caller may pass the
// record's own path point as the output, so only `found` and `basePoint` are read from the record.
void chooseSweepBasePoint(const SweepAlignGeometry& geometry, const SweepAlignment& record,
                          const MvDbSweepOptions& options, MvGePoint3d& basePoint, MvGePoint3d& pathPoint) {
  pathPoint = options.alignStart() ? geometry.pathStart : geometry.pathEnd;
  basePoint = record.basePoint;
  if (!record.found) {
    const auto conic = MvDbConic::cast(&geometry.profile);
    if (mvdbSweepOptionsBasePointSetFlag(options)) {
      basePoint = options.basePoint();
    } else if (conic && isHeldByCentre(*conic, geometry)) {
      basePoint = conic->center();
    }
  } else if (const MvDbCurvePtr profile = MvDbCurve::cast(&geometry.profile)) {
    // The chosen end is tried first and the opposite one overrides it. If the profile sits at the
    // far end, the base is that end while the path point stays the chosen one, so the profile is
    // carried across.
    for (const MvGePoint3d& end : {pathPoint, options.alignStart() ? geometry.pathEnd : geometry.pathStart}) {
      if (liesOn(*profile, end)) basePoint = end;
    }
    const auto circle = MvDbCircle::cast(&geometry.path);
    // With both points at the centre the shift is nil, and the profile turns about the centre of
    // the circle.
    if (circle && liesOn(*profile, circle->center())) basePoint = pathPoint = circle->center();
  }
}

AlignFrame profileAlignFrame(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options) {
  AlignFrame frame{MvGeVector3d::kXAxis, MvGeVector3d::kZAxis};
  const MvDbCurvePtr curve = MvDbCurve::cast(&geometry.profile);
  if (geometry.profilePlanarity == MvDb::kPlanar) {
    frame = planarProfileFrame(geometry);
  } else if (geometry.profilePlanarity == MvDb::kLinear && curve) {
    frame = linearProfileFrame(*curve);
  } else if (const auto helix = MvDbHelix::cast(curve)) {
    // At the path's end x is reversed here and z below, so y = z x x stays the same.
    frame = {helix->axisVector().perpVector() * (options.alignStart() ? 1 : -1), helix->axisVector()};
  }
  return {frame.x.normal(), frame.z.normal() * (options.alignStart() ? 1 : -1)};
}

bool pathAlignFrame(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options, const AlignFrame& profileFrame,
                    AlignFrame& pathFrame) {
  const MvGeVector3d tangent = pathTangentAtAlignEnd(geometry.path, options);
  // Parallel directions have no usable cross product for x, so `pathFrame` is left untouched.
  if (profileFrame.z.isParallelTo(tangent, uniformGeTol(kTol))) return false;
  pathFrame.z = tangent.normal();
  // profileAlignFrame has reversed z at the path's end; this takes that back, so both ends start
  // from the same x.
  pathFrame.x = (options.alignStart() ? profileFrame.z : -profileFrame.z).crossProduct(pathFrame.z);

  const MvDbDatabase* database = geometry.path.database();
  // A path outside a database has no user coordinate system to follow, and an x that agrees with
  // the profile's needs none.
  if (database && !pathFrame.x.isParallelTo(profileFrame.x)) {
    const auto [x, y] = currentUcsAxes(*database);
    pathFrame.x = acrossByUcs({x, x.crossProduct(y)}, pathFrame, geometry.profilePlanarity == MvDb::kPlanar);
  }
  // Settles the sign: (-0.6, 0.8, 0) becomes (0.6, -0.8, 0).
  if (pathFrame.x.x < 0) pathFrame.x.negate();
  // The cross product of nearly parallel vectors is too short to be square to them.
  pathFrame.x = pathFrame.x.normal().orthoProject(pathFrame.z).normal();
  return true;
}

bool alignFrames(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options, AlignFrame& profileFrame,
                 AlignFrame& pathFrame) {
  profileFrame = profileAlignFrame(geometry, options);
  return pathAlignFrame(geometry, options, profileFrame, pathFrame);
}

MvGePoint3d pathPointAtAlignEnd(const MvDbCurve& path, const MvDbSweepOptions& options) {
  return options.alignStart() ? curveStart(path) : curveEnd(path);
}

MvGeVector3d pathTangentAtAlignEnd(const MvDbCurve& path, const MvDbSweepOptions& options) {
  MvGeVector3d inward;
  pathEndTangent(path, inward, !options.alignStart());
  return options.alignStart() ? inward : -inward;
}

// A tie counts as nearer to the start, as on a closed path whose ends coincide.
bool isNearerToEnd(const MvGePoint3d& point, const MvDbCurve& path) {
  return isGreaterWithTol(point.distanceTo(curveStart(path)), point.distanceTo(curveEnd(path)), kTol);
}

Mvad::ErrorStatus curveParamAtPoint(const MvDbCurve& curve, const MvGePoint3d& point, double& param) {
  MvGePlane plane;
  MvDb::Planarity planarity{};
  // A point off the polyline's plane is refused here and never reaches the parameter search;
  // `param` then keeps its value.
  if (MvDbPolyline::cast(&curve) && curve.getPlane(plane, planarity) == Mvad::eOk && !plane.isOn(point))
    return Mvad::eInvalidInput;
  return curve.getParamAtPoint(point, param);
}

// Both ends are written before they are compared, so they may be set even when the answer is
// false.
bool twoPointPolylineEnds(const MvDbEntity* entity, MvGePoint3d& start, MvGePoint3d& end) {
  const auto polyline = MvDbPolyline::cast(entity);
  if (!polyline || polyline->numVerts() != 2 || polyline->hasBulges()) return false;
  start = polyline->vertices().front().position();
  end = polyline->vertices().back().position();
  return start != end;
}
