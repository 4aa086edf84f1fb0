/*
 * Builds kernel edges from host curves by choosing a builder for the curve's type. Each builder
 * hands the kernel an empty Owned to fill. Conic arcs go over as an ellipse with a range of
 * parameters, splines with their whole range of knots.
 */
#include "geometry/ge_curve_edges.h"

#include "geometry/angles.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/nurbs_curves.h"
#include "kernel/edges.h"
#include "mv/ge/arc.h"

namespace {

Owned<EDGE> conicArcEdge(const MvGeConicArc3d& arc) {
  const double ratio = arc.minorRadius() / arc.majorRadius();
  double start = ellipseParamFromAngle(arc.startAng(), ratio);
  double end = ellipseParamFromAngle(arc.endAng(), ratio);
  // Whole turns bring a negative start up to zero or more, and moving the end by as much keeps the
  // sweep: -7 to -5 gains two turns and becomes about 5.57 to 7.57.
  if (start < 0) {
    const double turns = kTwoPi * std::ceil(-start / kTwoPi);
    start += turns;
    end += turns;
  }
  Owned<EDGE> edge;
  api_mk_ed_ellipse(toKernel(arc.center()), toUnitVector(arc.normal()), toKernel(arc.majorAxis() * arc.majorRadius()),
                    ratio, start, end, edge.out());
  return edge;
}

Owned<EDGE> nurbsEdge(MvGeNurbCurve3d curve) {
  const bool narrowed = curve.startParam() > curve.knots().startParam() || curve.endParam() < curve.knots().endParam();
  // The conversion copies the control points and knots and ignores the interval, so a narrowed
  // curve must be cut first. The cut falls on the by-value copy, not on the caller's curve.
  if (narrowed) curve.hardTrimByParams(curve.startParam(), curve.endParam());
  Owned<EDGE> edge;
  if (bs3_curve spline; nurbCurve3dToBs3(curve, spline)) api_mk_ed_bs3_curve(spline, edge.out());
  return edge;
}

}  // namespace

Owned<EDGE> lineEdge(const MvGePoint3d& start, const MvGePoint3d& end) {
  Owned<EDGE> edge;
  api_mk_ed_line(toKernel(start), toKernel(end), edge.out());
  return edge;
}

Owned<EDGE> edgeFromGeCurve(const MvGeCurve3d& curve) {
  switch (curve.type()) {
    case MvGe::kCircArc3d:
    case MvGe::kEllipArc3d: return conicArcEdge(static_cast<const MvGeConicArc3d&>(curve));
    case MvGe::kLineSeg3d: return lineEdge(curve.startPoint(), curve.endPoint());
    case MvGe::kNurbCurve3d: return nurbsEdge(static_cast<const MvGeNurbCurve3d&>(curve));
    default: return nullptr;
  }
}
