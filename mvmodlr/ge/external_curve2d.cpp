/*
 * Answers for a face's parameter curve from the equation of the held entity. Intervals, points and
 * parameters come from that equation directly, while length, area and bounds are worked out on a
 * NURBS copy that hostForm makes for each call. Most methods check for a spline first, since the
 * equation has nothing to evaluate without one. setInterval and reverseParam alter the held entity
 * itself, inside an apiBlock.
 */
#include "ge/external_curve2d.h"

#include <optional>

#include "geometry/conversions.h"
#include "geometry/nurbs_curves.h"
#include "mv/ge/line.h"

bool TzGeImpExternalCurve2d::isNurbCurve(MvGeNurbCurve2d& nurb) const {
  return isNurbCurve() && setNurbCurve2dFromBs2(nurb, equation().cur());
}

std::unique_ptr<MvGeCurve2d> TzGeImpExternalCurve2d::hostForm() const {
  MvGeNurbCurve2d nurb;
  // Null both without a spline and when the conversion fails; the callers test for it.
  return isNurbCurve(nurb) ? nurb.copy() : nullptr;
}

void TzGeImpExternalCurve2d::getInterval(MvGeInterval& interval) const {
  interval = isNurbCurve() ? intervalFromAcis(equation().param_range()) : MvGeInterval(1, 0);
}

MvGePoint2d TzGeImpExternalCurve2d::evalPoint(double param, int numDeriv, MvGeVector2dArray& derivatives) const {
  // No spline test here, unlike in the overload below: a default point, with its derivatives, is
  // the fallback handed to answerOr.
  const par_curve_point at = answerOr(par_curve_point(), [&] { return equation().eval(param); });
  appendDerivatives(derivatives, numDeriv, {at.first.du, at.first.dv}, {at.second.du, at.second.dv});
  return toHost(at.position);
}

MvGePoint2d TzGeImpExternalCurve2d::evalPoint(double param) const {
  return isNurbCurve() ? toHost(equation().eval_position(param)) : MvGePoint2d();
}

double TzGeImpExternalCurve2d::paramOf(const MvGePoint2d& point, const MvGeTol&) const {
  return isNurbCurve() ? equation().param(toKernel(point)) : 0;
}

bool TzGeImpExternalCurve2d::setInterval(const MvGeInterval& interval) {
  // Refuses an empty or reversed interval, and one whose length is NaN, before the held curve is
  // touched.
  if (!isNurbCurve() || !(interval.length() > 0)) return false;
  return apiBlock([&] { held()->equation_for_update().set_checked_range(intervalToAcis(interval)); }).ok();
}

std::unique_ptr<MvIGeExternalCurve2d> TzGeImpExternalCurve2d::copy() const {
  return std::make_unique<TzGeImpExternalCurve2d>(*this);
}

MvIGeExternalCurve2d& TzGeImpExternalCurve2d::reverseParam() {
  if (isNurbCurve()) apiBlock([&] { held()->equation_for_update().negate(); });
  return *this;
}

MvGePoint2d TzGeImpExternalCurve2d::closestPointTo(const MvGePoint2d& point, const MvGeTol& tol) const {
  // Goes to the nearest parameter and back to a point, so it agrees with paramOf.
  return evalPoint(paramOf(point, tol));
}

bool TzGeImpExternalCurve2d::isOn(const MvGePoint2d& point, double& param, const MvGeTol& tol) const {
  if (!isNurbCurve()) return false;
  param = paramOf(point, tol);
  // The parameter exists for points off the curve too, so only this comparison tells whether the
  // point lies on it.
  return point.isEqualTo(evalPoint(param), tol);
}

bool TzGeImpExternalCurve2d::isPeriodic(double& period) const {
  if (!isNurbCurve() || !bs2_curve_periodic(equation().cur())) return false;
  // One period is the whole parameter range: an interval from 0 to 2 gives 2.
  period = interval().length();
  return true;
}

double TzGeImpExternalCurve2d::length(double fromParam, double toParam, double) const {
  const std::unique_ptr<MvGeCurve2d> form = hostForm();
  return form ? form->length(fromParam, toParam) : 0;
}

double TzGeImpExternalCurve2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const {
  const std::unique_ptr<MvGeCurve2d> form = hostForm();
  // Without a form it answers the starting parameter, as if no length had been covered.
  return form ? form->paramAtLength(datumParam, length, posParamDir) : datumParam;
}

bool TzGeImpExternalCurve2d::isLinear(MvGeLine2d& line, const MvGeTol& tol) const {
  // An empty optional means no line, and then `line` is left unwritten. Straightness is judged by
  // the vector tolerance.
  const std::optional<SPApar_vec> direction =
      answerOr(std::optional<SPApar_vec>(), [&] { return bs2_curve_linear(equation().cur(), tol.equalVector()); });
  if (!direction) return false;
  line.set(evalPoint(interval().lowerBound()), MvGeVector2d(direction->du, direction->dv));
  return true;
}

MvGeBoundBlock2d TzGeImpExternalCurve2d::boundBlock(const MvGeInterval& range) const {
  const std::unique_ptr<MvGeCurve2d> form = hostForm();
  return form ? form->boundBlock(range) : MvGeBoundBlock2d();
}
