/*
 * Turns a kernel edge into a host curve by testing its kind and copying the geometry together with
 * the range of parameters that the edge covers. edgeToNativeCurve makes the choice and puts the
 * result on the heap. The functions for one kind return by value and dereference the edge's curve
 * unchecked, so the kind must be known before they are called. An edge of none of the tested kinds
 * becomes a straight segment between its vertices.
 */
#include "geometry/native_curves.h"

#include <cmath>

#include "geometry/conversions.h"
#include "geometry/nurbs_curves.h"
#include "kernel/query.h"
#include "mv/ge/line.h"

bool edgeToNativeCurve(const EDGE* edge, std::unique_ptr<MvGeCurve3d>& curve) {
  // Cleared first, so that a false answer leaves no old curve behind.
  curve.reset();
  if (!edge || !edge->geometry()) return false;

  if (is_circular_edge(edge)) {
    const MvGeCircArc3d arc = circularArcOf(edge);
    curve = isFullTurn(edge) ? std::make_unique<MvGeCircArc3d>(arc.center(), arc.normal(), arc.radius()) : arc.copy();
  } else if (is_elliptical_edge(edge)) {
    curve = ellipticalArcOf(edge).copy();
  } else if (is_intcurve_edge(edge)) {
    curve = nurbCurveOf(edge).copy();
  } else if (hasEndPoints(edge)) {
    curve = std::make_unique<MvGeLineSeg3d>(toHost(edge->start_pos()), toHost(edge->end_pos()));
  }
  return curve != nullptr;
}

MvGeCircArc3d circularArcOf(const EDGE* edge) {
  const ellipse& circle = *equation_of<ellipse>(edge);
  MvGeCircArc3d arc(toHost(circle.centre), toHost(circle.normal), toHost(circle.major_axis),
                    circle.GetMajorAxisLength());
  arc.setAngles(edge->curve_range().start_pt(), edge->curve_range().end_pt());
  return arc;
}

MvGeEllipArc3d ellipticalArcOf(const EDGE* edge) {
  constexpr double kShortestSweep = 1e-8;
  const ellipse& path = *equation_of<ellipse>(edge);
  const double radius = path.GetMajorAxisLength();
  MvGeEllipArc3d arc(toHost(path.centre), toHost(path.major_axis), toHost(path.minor_axis()), radius,
                     radius * path.radius_ratio);
  const SPAinterval& range = edge->curve_range();
  // A range of almost no length is taken as a whole ellipse: 0 to 0 becomes 0 to a full turn
  // instead of an empty arc.
  arc.setAngles(range.start_pt(), range.end_pt() + (range.length() < kShortestSweep ? kTwoPi : 0));
  return arc;
}

MvGeNurbCurve3d nurbCurveOf(const EDGE* edge) {
  MvGeNurbCurve3d curve;
  setNurbCurveFromBs3(equation_of<intcurve>(edge)->cur(), curve);
  // The limits are compared with the curve's knots, so the whole spline has to be in place first.
  limitNurbCurve(curve, edge->curve_range().start_pt(), edge->curve_range().end_pt());
  return curve;
}

bool isFullTurn(const EDGE* edge) {
  // A range of no length is not a full turn here, though ellipticalArcOf makes one of it.
  return std::abs(kTwoPi - edge->curve_range().length()) < MvGeContext::gTol.equalPoint();
}

bool hasEndPoints(const EDGE* edge) {
  return edge->start() && edge->start()->geometry() && edge->end() && edge->end()->geometry();
}
