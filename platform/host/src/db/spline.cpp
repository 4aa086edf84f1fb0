/*
 * Wraps a NURBS curve as a drawing entity and converts between that curve and its separate parts:
 * degree, knots, control points and weights. The setters build a new curve and put it in place of
 * the old one, so anyone still sharing the old one sees no change. The readers cope with an entity
 * that has no curve yet. The geometry service passes its calls on to the same two data methods,
 * packing and unpacking the knot vector with its tolerance.
 */
#include "mv/db/spline.h"

#include "mv/db/geometry_service.h"
#include "mv/ge/nurb_curve.h"

MVRX_DEFINE_MEMBERS(MvDbSpline, MvDbCurve);

namespace {

// The curve with no more in its definition than its interval covers.
MvGeNurbCurve3d trimmedToInterval(MvGeNurbCurve3d curve) {
  // A definition that just fits starts at the knot numbered by the degree and ends at the one
  // numbered by the control point count: knots 3 and 7 for a cubic with 7 points. An interval with
  // other ends was narrowed, so the surplus is cut off.
  const double from = curve.startParam(), to = curve.endParam();
  if (from != curve.knotAt(curve.degree()) || to != curve.knotAt(curve.numControlPoints())) {
    curve.hardTrimByParams(from, to);
  }
  return curve;
}

}  // namespace

MvDbSpline::MvDbSpline(int degree, bool rational, bool closed, bool periodic, const MvGePoint3dArray& controlPoints,
                       const MvDoubleArray& knots, const MvDoubleArray& weights, double controlPointTolerance,
                       double knotTolerance) {
  setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance, knotTolerance);
}

Mvad::ErrorStatus MvDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const MvGePoint3dArray& controlPoints, const MvDoubleArray& knots,
                                           const MvDoubleArray& weights, double controlPointTolerance,
                                           double knotTolerance) {
  if (controlPoints.empty()) return Mvad::eInvalidInput;
  // The curve constructor reports bad data by throwing. The throw comes before the assignment, so
  // a refused definition leaves the previous curve, closed flag and tolerance as they were.
  try {
    curve_ = std::make_shared<MvGeNurbCurve3d>(degree, MvGeKnotVector(knots, knotTolerance), controlPoints,
                                               rational ? weights : MvDoubleArray(), periodic);
  } catch (const MvError& error) {
    return error.code();
  }
  closed_ = closed;
  controlPointTolerance_ = controlPointTolerance;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           MvGePoint3dArray& controlPoints, MvDoubleArray& knots,
                                           MvDoubleArray& weights, double& controlPointTolerance,
                                           double& knotTolerance) const {
  if (!curve_) return Mvad::eUninitialisedObject;
  MvGeKnotVector knotVector;
  curve_->getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
  // Reports more than the stored flag: a spline whose ends meet also counts if the base class
  // finds it closed.
  closed = isClosed();
  knots = knotVector.values();
  controlPointTolerance = controlPointTolerance_;
  knotTolerance = knotVector.tolerance();
  return Mvad::eOk;
}

MvGePoint3dArray MvDbSpline::controlPoints() const { return curve_ ? curve_->controlPoints() : MvGePoint3dArray(); }

// The caller owns the copy and may change it without touching the entity.
std::unique_ptr<MvGeCurve3d> MvDbSpline::getMvGeCurve() const { return curve_ ? curve_->copy() : nullptr; }

Mvad::ErrorStatus MvDbSpline::setFromMvGeCurve(const MvGeCurve3d& curve) {
  const auto* nurb = dynamic_cast<const MvGeNurbCurve3d*>(&curve);
  if (!nurb || nurb->numControlPoints() == 0) return Mvad::eInvalidInput;
  // The source curve is copied, so it need not outlive this call.
  curve_ = std::make_shared<MvGeNurbCurve3d>(trimmedToInterval(*nurb));
  // Drops the flag of the former definition, leaving the base class to judge the new curve by
  // itself.
  closed_ = false;
  return Mvad::eOk;
}

bool MvDbSpline::isClosed() const { return closed_ || MvDbCurve::isClosed(); }

Mvad::ErrorStatus MvDbGeometryService::setSplineNurbsData(MvDbSpline* spline, int degree, bool rational, bool closed,
                                                          bool periodic, const MvGePoint3dArray& controlPoints,
                                                          const MvGeKnotVector& knots, const MvDoubleArray& weights,
                                                          double tolerance) const {
  return spline->setNurbsData(degree, rational, closed, periodic, controlPoints, knots.values(), weights, tolerance,
                              knots.tolerance());
}

Mvad::ErrorStatus MvDbGeometryService::getSplineNurbsData(const MvDbSpline* spline, int& degree, bool& rational,
                                                          bool& closed, bool& periodic, MvGePoint3dArray& controlPoints,
                                                          MvGeKnotVector& knots, MvDoubleArray& weights,
                                                          double& tolerance) const {
  MvDoubleArray knotValues;
  double knotTolerance = 0;
  const Mvad::ErrorStatus status = spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knotValues,
                                                        weights, tolerance, knotTolerance);
  // On failure the caller's knot vector stays as it was.
  if (status == Mvad::eOk) knots.set(knotValues, knotTolerance);
  return status;
}
