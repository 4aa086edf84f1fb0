/*
 * Sweeps a profile along a line, conic, spline or polyline of the host. sweepAlongPathEntity
 * checks the taper, splits the path into curves and chooses between the single-curve and the
 * many-curve sweep. Both measure with profileOffsetToPath how far the path is from the profile,
 * build an edge or wire, and meet in sweepWithDraft. Only that kernel copy of the path is moved.
 */
#include "operations/path_extrusion.h"

#include <cmath>

#include "bridge/curve_edges.h"
#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/distance.h"
#include "kernel/transform.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"

namespace {

constexpr double kLeastTaper = 1e-6;

double distanceOf(ENTITY* entity, const MvGePoint3d& point) {
  double distance = 0;
  api_entity_point_distance(entity, toKernel(point), distance);
  return distance;
}

// Takes over the path, which is gone when the call returns. A null path means that the curves made
// no edge or wire, and is told apart from a failed sweep by eInvalidInput.
Mvad::ErrorStatus sweepWithDraft(ENTITY* profile, Owned<ENTITY> path, const SPAvector& offset, double draft,
                                 bool solid) {
  if (!path) return Mvad::eInvalidInput;
  sweep_options options;
  options.set_solid(solid);
  options.set_draft_angle(draft);
  return sweepAlongMovedPath(profile, std::move(path), offset, options).ok() ? Mvad::eOk : Mvad::eModelingFailure;
}

}  // namespace

Mvad::ErrorStatus sweepAlongPathEntity(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbEntity* path,
                                       double taper, bool solid) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(std::abs(taper) <= kHalfPi)) return Mvad::eInvalidInput;
  const MvDbEntityArray curves = pathCurvesOf(path);
  if (curves.empty()) return Mvad::eInvalidInput;

  const MvDbCurvePtr whole = MvDbCurve::cast(path);
  // The whole path is asked, not its segments: the four sides of a closed square are each open.
  // The cast holds because pathCurvesOf returns curves only for curve types.
  if (whole->isClosed() || isZeroWithTol(taper, kLeastTaper)) taper = 0;
  // A polyline of one segment takes the single-curve way below, and its taper keeps that sign.
  if (curves.size() > 1) return sweepAlongPathCurves(profile, profilePoint, *whole, curves, taper, solid);
  return sweepAlongPathCurve(profile, profilePoint, *MvDbCurve::cast(curves.front()), taper, solid);
}

Mvad::ErrorStatus sweepAlongPathCurve(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path,
                                      double draft, bool solid) {
  const SPAvector offset = profileOffsetToPath(profile, profilePoint, path).offset;
  return sweepWithDraft(profile, edgeFromDbCurve(&path), offset, draft, solid);
}

// Along several curves a taper counts the other way than along one. The kernel drafts away from the profile, so the
// sign holds at either end of the path.
Mvad::ErrorStatus sweepAlongPathCurves(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path,
                                       const MvDbEntityArray& segments, double draft, bool solid) {
  // Measured against the ends of the whole path, since the inner ends of the segments do not
  // matter.
  const SPAvector offset = profileOffsetToPath(profile, profilePoint, path).offset;
  return sweepWithDraft(profile, pathWireOf(segments), offset, -draft, solid);
}

MvDbEntityArray pathCurvesOf(const MvDbEntity* path) {
  MvDbEntityArray curves;
  if (isPolyline(path)) {
    path->explode(curves);
  } else if (MvDbLine::cast(path) || MvDbConic::cast(path) || MvDbSpline::cast(path)) {
    curves.append(MvDbEntity::cast(path));
  }
  return curves;
}

Owned<BODY> pathWireOf(const MvDbEntityArray& segments) {
  OwnedEntityList edges;
  edgesFromEntities(segments, edges);
  Owned<BODY> wire;
  wireBodiesFromEdges(std::move(edges), wire);
  return wire;
}

PathOffset profileOffsetToPath(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path) {
  const MvGePoint3d start = curveStart(path), end = curveEnd(path);
  const double fromStart = distanceOf(profile, start), fromEnd = distanceOf(profile, end);
  // The kernel's tolerance, as the host's is finer than the coordinates of a profile far from the origin.
  if (fromEnd <= SPAresabs) return {true, {}};
  // The end was tried first, so a path with both ends on the profile, as a closed one has, counts
  // as meeting it at the end.
  if (fromStart <= SPAresabs) return {false, {}};

  // When both ends are equally far, the end is chosen only if the profile point lies beyond it
  // along the chord. With the start at x = 0 and the end at x = 10, a point at x = 12 gives 10 *
  // -2 = -20 and picks the end; one at x = 8 gives 20 and picks the start.
  const bool atEnd = isZeroWithTol(fromStart - fromEnd, SPAresabs) ? (end - start).dotProduct(end - profilePoint) < 0
                                                                   : fromStart > fromEnd;
  return {atEnd, toKernel(profilePoint - (atEnd ? end : start))};
}

outcome sweepAlongMovedPath(ENTITY* profile, Owned<ENTITY> path, const SPAvector& offset,
                            const sweep_options& options) {
  // A zero offset needs no transform, and the default outcome stands for success. If the move
  // fails, its outcome is returned and nothing is swept.
  const outcome moved = offset.is_zero() ? outcome() : api_transform_entity(path.get(), translate_transf(offset));
  return moved.ok() ? api_sweep_with_options(profile, path.get(), options) : moved;
}

bool pathEndTangent(const MvDbCurve& path, MvGeVector3d& tangent, bool atEnd) {
  double param = 0;
  if ((atEnd ? path.getEndParam(param) : path.getStartParam(param)) != Mvad::eOk) return false;
  path.getFirstDeriv(param, tangent);
  // A line from x = 0 to x = 10 has a derivative towards +x at both ends; seen from its end, the
  // way into the path is -x.
  if (atEnd) tangent.negate();
  return true;
}

MvGePoint3d curveStart(const MvDbCurve& curve) {
  MvGePoint3d point;
  curve.getStartPoint(point);
  return point;
}

MvGePoint3d curveEnd(const MvDbCurve& curve) {
  MvGePoint3d point;
  curve.getEndPoint(point);
  return point;
}

// Besides pathCurvesOf, railsOf in the path sweep depends on this test to leave polylines without
// rails.
bool isPolyline(const MvDbEntity* entity) { return MvDbPlanarPolyline::cast(entity) || MvDb3dPolyline::cast(entity); }
