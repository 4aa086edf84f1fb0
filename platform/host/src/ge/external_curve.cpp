/*
 * Lets a curve implemented outside the library act as one of its own, by forwarding the calls to
 * the external object. One template serves the plane and space versions, and the two derived
 * classes add copying and, in space, splitting and the shape tests. The wrapper adds behaviour
 * only where the interfaces differ: it unpacks derivatives, supplies the global tolerance, clamps
 * parameters and picks the source of the break parameters.
 */
#include "mv/ge/external_curve.h"

// Refuses any matrix, the identity included. Code that copies a curve and transforms the copy, as
// MvGeCurve3d::project does, must expect this error.
template <class S, class I, class N, class P>
void MvGeExternalCurve<S, I, N, P>::transformBy(const typename S::Matrix&) {
  throw MvError(Mvad::eInvalidInput);
}

template <class S, class I, class N, class P>
auto MvGeExternalCurve<S, I, N, P>::evaluate(double param) const -> Evaluation {
  MvArray<typename S::Vector> derivatives;
  // Two derivatives are requested because both are read below: entry 0 is the first derivative,
  // entry 1 the second. The external curve must fill in both.
  const Point point = external_->evalPoint(param, 2, derivatives);
  return {point, derivatives[0], derivatives[1]};
}

template <class S, class I, class N, class P>
MvGeInterval MvGeExternalCurve<S, I, N, P>::interval() const {
  MvGeInterval range;
  external_->getInterval(range);
  return range;
}

// Sampling alone would step over the short spans of a spline.
template <class S, class I, class N, class P>
std::vector<double> MvGeExternalCurve<S, I, N, P>::breakParams(double from, double to) const {
  N nurb;
  // The test also fills in the spline, so it has to run before the spline's breaks are read. A
  // curve without such a form falls back to the general sampling.
  return isNurbCurve(nurb) ? nurb.breakParams(from, to) : Curve::breakParams(from, to);
}

// The list of parameters is optional to the caller, and its pointer is handed on as it comes, null
// included.
template <class S, class I, class N, class P>
void MvGeExternalCurve<S, I, N, P>::getSamplePoints(double from, double to, double deviation, MvArray<Point>& points,
                                                    MvDoubleArray* params) const {
  external_->getSamplePoints(from, to, deviation, points, params);
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::paramOf(const Point& point, const MvGeTol& tol) const {
  return external_->paramOf(point, tol);
}

template <class S, class I, class N, class P>
auto MvGeExternalCurve<S, I, N, P>::closestPointTo(const Point& point, const MvGeTol& tol) const -> Point {
  return external_->closestPointTo(point, tol);
}

// The other curve is passed on as it stands, so the external object may receive a wrapper like
// this one.
template <class S, class I, class N, class P>
auto MvGeExternalCurve<S, I, N, P>::closestPointTo(const Curve& other, Point& pointOnOther, const MvGeTol& tol) const
    -> Point {
  return external_->closestPointTo(other, pointOnOther, tol);
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::distanceTo(const Point& point, const MvGeTol& tol) const {
  return external_->distanceTo(point, tol);
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::distanceTo(const Curve& other, const MvGeTol& tol) const {
  return external_->distanceTo(other, tol);
}

// The parameter is an output, written by the external curve.
template <class S, class I, class N, class P>
bool MvGeExternalCurve<S, I, N, P>::isOn(const Point& point, double& param, const MvGeTol& tol) const {
  return external_->isOn(point, param, tol);
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::length(double from, double to) const {
  // This interface takes no tolerance, so the global one is used, and changing it can change the
  // measured length.
  return external_->length(from, to, MvGeContext::gTol.equalPoint());
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::paramAtLength(double datumParam, double length, bool posParamDir) const {
  // The external curve may run past its end: on an interval from 0 to 10, an answer of 12 becomes
  // 10. Linear entities clamp in the same way.
  return interval().clamp(external_->paramAtLength(datumParam, length, posParamDir, MvGeContext::gTol.equalPoint()));
}

template <class S, class I, class N, class P>
bool MvGeExternalCurve<S, I, N, P>::area(double from, double to, double& value, const MvGeTol& tol) const {
  return external_->area(from, to, value, tol);
}

template <class S, class I, class N, class P>
double MvGeExternalCurve<S, I, N, P>::findClosestParam(const Point& point) const {
  // The external curve reports its answer as a point-on-curve object, of which only the parameter
  // is needed.
  P closest;
  external_->getClosestPointTo(point, closest, MvGeContext::gTol);
  return closest.parameter();
}

// The method bodies are in this source file, so another combination of types needs its own line
// here.
template class MvGeExternalCurve<MvGeSpace2d, MvIGeExternalCurve2d, MvGeNurbCurve2d, MvGePointOnCurve2d>;
template class MvGeExternalCurve<MvGeSpace3d, MvIGeExternalCurve3d, MvGeNurbCurve3d, MvGePointOnCurve3d>;

std::unique_ptr<MvGeCurve2d> MvGeExternalCurve2d::copy() const {
  // The new wrapper gets a copy of the external curve and does not share this one's.
  return std::make_unique<MvGeExternalCurve2d>(getExternalCurve().copy());
}

std::unique_ptr<MvGeCurve3d> MvGeExternalCurve3d::copy() const {
  return std::make_unique<MvGeExternalCurve3d>(getExternalCurve().copy());
}

void MvGeExternalCurve3d::getSplitCurves(double param, std::unique_ptr<MvGeCurve3d>& piece1,
                                         std::unique_ptr<MvGeCurve3d>& piece2) const {
  getExternalCurve().getSplitCurves(param, piece1, piece2);
}

// Takes the external curve's own answer in place of the sampled outline that MvGeCurve3d uses.
bool MvGeExternalCurve3d::isPlanar(MvGePlane& plane, const MvGeTol& tol) const {
  return getExternalCurve().isPlanar(plane, tol);
}

bool MvGeExternalCurve3d::isLinear(MvGeLine3d& line, const MvGeTol& tol) const {
  return getExternalCurve().isLinear(line, tol);
}
