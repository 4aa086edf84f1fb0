/*
 * Collects drawn edges as database entities. drawEntityEdges builds the sink around the caller's
 * array and lets the renderer draw into it; the renderer's calls come back as circles, arcs,
 * polylines, splines and ellipses, and each is appended to that array as a new entity.
 */
#include "display/edge_sink.h"

#include "display/facet_settings.h"
#include "display/renderer.h"
#include "geometry/angles.h"
#include "geometry/comparisons.h"
#include "geometry/curve_entities.h"
#include "kernel/entity.h"
#include "mv/db/conics.h"
#include "mv/db/geometry_service.h"
#include "mv/db/lines.h"
#include "mv/db/spline.h"
#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"

namespace {

bool spansAllKnots(const MvGeNurbCurve3d& curve) {
  // Both ends must match the knot range, within the knot vector's own tolerance.
  const MvGeKnotVector& knots = curve.knots();
  return isEqualWithTol(curve.startParam(), knots.startParam(), knots.tolerance()) &&
         isEqualWithTol(curve.endParam(), knots.endParam(), knots.tolerance());
}

}  // namespace

void TzEdgeCommonGeometry::circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) {
  output.append(MvDbCircle::createObject(center, normal, radius));
}

void TzEdgeCommonGeometry::circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                                       const MvGeVector3d& startVector, double sweep) {
  // The start vector becomes an angle in the plane of the normal, and the sweep is added to it: a
  // start of 90 degrees with a sweep of 180 ends at 270.
  const double start = angleInPlane(startVector, normal);
  output.append(MvDbArc::createObject(center, normal, radius, start, start + sweep));
}

void TzEdgeCommonGeometry::polyline(std::span<const MvGePoint3d> points) {
  if (points.size() < 2) return;
  // Two equal points would make a line of no length, so a point entity takes its place. Only the
  // first two points are read, which is what drawStraightEdge sends.
  if (points[0].isEqualTo(points[1])) {
    output.append(MvDbPoint::createObject(points[0]));
  } else {
    output.append(MvDbLine::createObject(points[0], points[1]));
  }
}

void TzEdgeCommonGeometry::nurbs(const MvGeNurbCurve3d& curve) {
  MvGeNurbCurve3d piece = curve;
  // The spline below is built from control points and knots, which describe the whole curve.
  // Without the trim, a curve limited to part of its knots would come out too long. The trim
  // changes the curve, hence the copy.
  if (!spansAllKnots(curve)) piece.hardTrimByParams(curve.startParam(), curve.endParam());

  double period = 0;
  const auto spline = MvDbSpline::createObject();
  mvrxService<MvDbGeometryService>().setSplineNurbsData(
      spline.get(), piece.degree(), piece.isRational(), piece.isClosed(), piece.isPeriodic(period),
      piece.controlPoints(), piece.knots(), piece.weights(), MvGeContext::gTol.equalPoint());
  output.append(spline);
}

void TzEdgeCommonGeometry::ellipArc(const MvGeEllipArc3d& arc) {
  const double ratio = arc.minorRadius() / arc.majorRadius();
  const auto ellipse = MvDbEllipse::createObject();
  // The major axis is scaled to the radius, as the ellipse takes its size from that vector. Radii
  // of 4 and 2 give a ratio of 0.5, which is also needed to turn the arc's angles into ellipse
  // parameters.
  ellipse->set(arc.center(), arc.normal(), arc.majorAxis() * arc.majorRadius(), ratio,
               ellipseParamFromAngle(arc.startAng(), ratio), ellipseParamFromAngle(arc.endAng(), ratio));
  output.append(ellipse);
}

void drawEntityEdges(ENTITY* entity, MvDbEntityArray& curves) {
  const ENTITY_LIST entities{entity};
  TzEdgeCommonGeometry sink(curves);
  // New curves are added behind whatever `curves` already holds.
  KvModelerRendererImpl(entities, defaultFacetSettings).draw(sink, DrawMode::kEdges, nullptr, nullptr);
}
