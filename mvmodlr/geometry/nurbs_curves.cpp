/*
 * Carries NURBS curves between the kernel's arrays and the host's classes and narrows them to the
 * stretch that an edge uses. Towards the host, the arrays are read from the spline, `define` sets
 * the whole curve, and an interval may then be set on it; limitNurbCurve must come after the
 * definition because it reads the curve's knots. Towards the kernel, the control points, weights
 * and knots are copied whole and the interval plays no part.
 */
#include "geometry/nurbs_curves.h"

#include <cmath>

#include "geometry/conversions.h"
#include "kernel/query.h"
#include "mv/db/polylines.h"
#include "mv/ge/ge_ex_interface.h"
#include "runtime/api_block.h"

namespace {

constexpr double kBackwardsTol = 1e-8;
constexpr double kSeamTol = 1e-10;

MvDoubleArray weightsOrOnes(const bs_curve_data& data) {
  // An empty list of weights marks a spline that is not rational; with four points it becomes 1,
  // 1, 1, 1.
  return MvDoubleArray(data.weights.empty() ? std::vector(data.points.size(), 1.0) : data.weights);
}

template <class Curve>
double define(Curve& curve, const bs_curve_data& data, const typename Curve::Points& points,
              const MvDoubleArray& weights) {
  const MvGeKnotVector knots(data.knots, MvGeKnotVector::globalKnotTolerance);
  GeExInterface::get()->setNurbDefinition(curve, data.degree, knots, points, weights);
  return knots.endParam() - knots.startParam();
}

double define3d(MvGeNurbCurve3d& curve, const bs_curve_data& data, const MvDoubleArray& weights) {
  MvGePoint3dArray points;
  copyPositionsToPoints(data.points, points);
  return define(curve, data, points, weights);
}

// Both move a value by as few whole periods as will do. They count the periods rather than add them one by one, which
// would never end for a value that is infinite or a period that is zero.
double raisedTo(double value, double low, double period) {
  // With a low of 0 and a period of 5, -7 needs ceil(7 / 5) = 2 periods and becomes 3.
  return value < low ? value + period * std::ceil((low - value) / period) : value;
}

double movedInto(double value, double low, double high, double period) {
  // Lowering a value to `high` is the same as raising its negative to -high. In the range 0 to 5,
  // 12 is raised from -12 to -2, comes back as 2 and needs no further move. A value on either end
  // stays there.
  return raisedTo(-raisedTo(-value, -high, period), low, period);
}

// With knots from 0 to 10, a stretch from 8 to 3 has its end raised to 13. That is less than a
// whole turn, so both ends are moved into the knots, giving 8 and 3, and the end is raised once
// more because the stretch crosses the seam. The interval set is 8 to 13.
void limitClosedCurve(MvGeNurbCurve3d& curve, double start, double end) {
  const double first = curve.knots().startParam();
  const double last = curve.knots().endParam();
  const double period = last - first;
  end = raisedTo(end, start - kBackwardsTol, period);
  // Asked before the ends are moved into the knots, because that step loses the number of turns: 0
  // to 20 over a period of 10 is the whole curve.
  if (end - start >= period - kSeamTol) return;

  start = movedInto(start, first, last, period);
  end = movedInto(end, first, last, period);
  if (start > end + kSeamTol) end += period;
  // Equal ends arrive here with no length between them, and the curve stays whole.
  if (end > start) curve.setInterval({start, end});
}

template <class Polyline, class Reader>
std::unique_ptr<MvGeNurbCurve3d> splineOfPolyline(const Polyline* polyline, Reader read) {
  int degree = 3;
  bool periodic = false;
  MvGePoint3dArray points;
  MvGeKnotVector knots;
  if (!read(polyline, degree, periodic, points, knots)) return nullptr;
  return std::make_unique<MvGeNurbCurve3d>(degree, knots, points, periodic);
}

}  // namespace

double setNurbCurveFromBs3(const bs3_curve& spline, MvGeNurbCurve3d& curve) {
  const bs_curve_data& data = bs3_curve_to_array(spline);
  return define3d(curve, data, weightsOrOnes(data));
}

double bs3ToNurbCurve3d(const bs3_curve& spline, MvGeNurbCurve3d& curve) {
  const bs_curve_data& data = bs3_curve_to_array(spline);
  return define3d(curve, data, MvDoubleArray(data.weights));
}

double bs2ToNurbCurve2d(const bs2_curve& spline, MvGeNurbCurve2d& curve) {
  const bs_curve_data& data = bs2_curve_to_array(spline);
  MvGeNurbCurve2d::Points points;
  // The kernel's plane spline still comes with positions in space, of which only x and y are kept.
  for (const SPAposition& point : data.points) points.append({point.x(), point.y()});
  return define(curve, data, points, weightsOrOnes(data));
}

bool setNurbCurve2dFromBs2(MvGeNurbCurve2d& curve, const bs2_curve& spline) {
  bs2ToNurbCurve2d(spline, curve);
  curve.setInterval(intervalFromAcis(bs2_curve_range(spline)));
  return true;
}

bool setNurbCurve3dFromIntcurve(const EDGE* edge, MvGeNurbCurve3d& curve) {
  const intcurve* path = equation_of<intcurve>(edge);
  if (!path) return false;
  bs3ToNurbCurve3d(path->cur(), curve);
  limitNurbCurve(curve, edge->curve_range().start_pt(), edge->curve_range().end_pt());
  return true;
}

void limitNurbCurve(MvGeNurbCurve3d& curve, double start, double end) {
  if (curve.isClosed()) return limitClosedCurve(curve, start, end);

  // An edge that ends at a knot may miss it by a rounding error.
  const MvGeInterval knots(curve.knots().startParam(), curve.knots().endParam(), curve.knots().tolerance());
  if (end > start && knots.contains(start) && knots.contains(end)) {
    curve.setInterval({start, end});
  } else if (end > start && knots.contains(-end) && knots.contains(-start)) {
    // On negated parameters the ends swap as well as change sign: with knots from 0 to 10, -7 to
    // -3 becomes 3 to 7.
    curve.setInterval({-end, -start});
  }
}

bool nurbCurve3dToBs3(const MvGeNurbCurve3d& curve, bs3_curve& spline) {
  spline = {};
  if (curve.degree() < 0 || curve.numControlPoints() == 0 || curve.knots().isEmpty()) return false;

  double period = 0;
  bs_curve_data data;
  data.degree = curve.degree();
  // Periodic is asked first, since a periodic curve is closed too and would otherwise lose that
  // form. The period itself is not used.
  data.form = curve.isPeriodic(period) ? bs_periodic : curve.isClosed() ? bs_closed : bs_open;
  convertTripleArray(curve.controlPoints(), data.points);
  data.weights.assign(curve.weights().begin(), curve.weights().end());
  data.knots.assign(curve.knots().values().begin(), curve.knots().values().end());
  // An error raised in the kernel ends up in the block's outcome and becomes false, without the
  // assignment being made.
  return apiBlock([&] { spline = bs3_curve_from_ctrlpts(std::move(data), curve.knots().tolerance()); }).ok();
}

std::unique_ptr<MvGeNurbCurve3d> polyline2dToNurbCurve(const MvDb2dPolyline* polyline) {
  return splineOfPolyline(polyline, mvdb2dPolylineNurbData);
}

std::unique_ptr<MvGeNurbCurve3d> polyline3dToNurbCurve(const MvDb3dPolyline* polyline) {
  return splineOfPolyline(polyline, mvdb3dPolylineNurbData);
}
