/*
 * Answers the host's questions about a 3D curve from the kernel edge that the object holds.
 * Evaluation goes through `equation` or `nearestTo`, which raise a kernel error when there is no
 * curve; `answerOr` turns such an error into a preset answer. Parameters run with the curve and
 * not with the edge, so `setInterval` negates the range for a reversed edge. `isNativeCurve` and
 * the planar and linear tests build on `hostForm`. `setInterval` and `reverseParam` change the
 * held edge itself, which is why splitting works on copies.
 */
#include "ge/external_curve3d.h"

#include "geometry/conversions.h"
#include "geometry/native_curves.h"
#include "geometry/nurbs_curves.h"
#include "kernel/query.h"
#include "mv/ge/constants.h"

namespace {

template <class Straight>
std::unique_ptr<MvGeCurve3d> straightThroughEnds(const EDGE* edge) {
  const MvGePoint3d start = toHost(edge->start_pos());
  const MvGePoint3d end = toHost(edge->end_pos());
  // The ends come in the edge's order, so those of a reversed edge are swapped to make the result
  // run with the curve: an edge from x = 5 to x = 0 on a line along +x gives 0 to 5.
  return edge->sense() == FORWARD ? std::make_unique<Straight>(start, end) : std::make_unique<Straight>(end, start);
}

// A closed edge makes one whole turn from where its range starts; an open one keeps its span.
void setIntervalFromEdge(const EDGE* edge, MvGeCurve3d& arc) {
  const double start = edge->curve_range().start_pt();
  // A closed edge whose range starts at pi/2 gets the interval from pi/2 to 5 pi/2.
  if (toHost(edge->start_pos()).isEqualTo(toHost(edge->end_pos()))) arc.setInterval({start, start + kTwoPi});
}

// As much of the range as the curve has; a closed curve has one turn of any range.
SPAinterval stretchWithin(const curve& path, const SPAinterval& wanted) {
  const SPAinterval whole = path.natural_range();
  if (!path.closed()) return wanted & whole;
  // With a natural range 2 pi long, [1, 10] is cut to [1, 1 + 2 pi] and [1, 3] stays as it is. A
  // request that is not finite gets the natural range.
  return wanted.finite() ? wanted & SPAinterval(wanted.start_pt(), wanted.start_pt() + whole.length()) : whole;
}

MvGeBoundBlock3d blockOf(const SPAbox& box) { return {toHost(box.low()), toHost(box.high())}; }

}  // namespace

// The three changes belong together. The point that was at t is now at -t, so the range [2, 5]
// becomes [-5, -2], and the flipped sense keeps the edge running from the same start to the same
// end. Callers make sure first that there is geometry.
void negateCurveOf(EDGE* edge) {
  edge->geometry()->equation_for_update().negate();
  edge->set_curve_range(-edge->curve_range());
  edge->set_sense(!edge->sense());
}

const curve& TzGeImpExternalCurve3d::equation() const {
  const curve* path = equation_of<curve>(held());
  // Callers either stand in a block that catches this error or, like `paramOf`, have checked for a
  // curve first.
  if (!path) sys_error(GEOMETRY_DEGENERATE, "there is no curve");
  return *path;
}

curve_foot TzGeImpExternalCurve3d::nearestTo(const MvGePoint3d& point) const {
  const curve& path = equation();
  // The edge's range limits the search, so the foot stays on the edge even when the curve comes
  // closer elsewhere.
  return path.closest_point(toKernel(point), held()->curve_range());
}

bool TzGeImpExternalCurve3d::isLine() const { return is_linear_edge(held()) && !interval().isBounded(); }

bool TzGeImpExternalCurve3d::isRay() const {
  // Unequal answers mean that exactly one side is bounded: [0, infinity) is a ray, [0, 5] is not.
  return is_linear_edge(held()) && interval().isBoundedBelow() != interval().isBoundedAbove();
}

bool TzGeImpExternalCurve3d::isLineSeg() const { return is_linear_edge(held()) && interval().isBounded(); }

bool TzGeImpExternalCurve3d::isCircArc() const { return is_circular_edge(held()); }

bool TzGeImpExternalCurve3d::isEllipArc() const { return is_elliptical_edge(held()); }

bool TzGeImpExternalCurve3d::isNurbCurve() const { return is_intcurve_edge(held()); }

bool TzGeImpExternalCurve3d::isNurbCurve(MvGeNurbCurve3d& nurb) const {
  // The kind is tested first, so `nurb` is left alone for an edge of another kind.
  return isNurbCurve() && setNurbCurve3dFromIntcurve(held(), nurb);
}

// Tries the kinds in turn and returns a new object that the caller owns. What is not a circle, an
// ellipse or straight has to convert to a NURBS curve, or the result is null.
std::unique_ptr<MvGeCurve3d> TzGeImpExternalCurve3d::hostForm() const {
  if (isCircArc()) return circularArcOf(held()).copy();
  if (isEllipArc()) {
    MvGeEllipArc3d arc = ellipticalArcOf(held());
    setIntervalFromEdge(held(), arc);
    return arc.copy();
  }
  if (isLine()) return straightThroughEnds<MvGeLine3d>(held());
  if (isLineSeg()) return straightThroughEnds<MvGeLineSeg3d>(held());
  MvGeNurbCurve3d nurb;
  return isNurbCurve(nurb) ? nurb.copy() : nullptr;
}

bool TzGeImpExternalCurve3d::isNativeCurve(std::unique_ptr<MvGeCurve3d>& nativeCurve) const {
  std::unique_ptr<MvGeCurve3d> form = hostForm();
  if (!form) return false;
  // Written only on success, so the caller keeps its old curve when there is no native form.
  nativeCurve = std::move(form);
  return true;
}

void TzGeImpExternalCurve3d::getInterval(MvGeInterval& interval) const {
  if (equation_of<curve>(held())) interval.set(held()->curve_range().start_pt(), held()->curve_range().end_pt());
}

MvGePoint3d TzGeImpExternalCurve3d::evalPoint(double param, int numDeriv, MvGeVector3dArray& derivatives) const {
  const curve_point at = answerOr(curve_point(), [&] { return equation().eval(param); });
  // Only the first and second derivatives are at hand, whatever `numDeriv` asks for.
  appendDerivatives(derivatives, numDeriv, toHost(at.first), toHost(at.second));
  return toHost(at.position);
}

MvGePoint3d TzGeImpExternalCurve3d::evalPoint(double param) const {
  return toHost(answerOr(SPAposition(), [&] { return equation().eval_position(param); }));
}

// A closed curve has many parameters for a point; the one that matters is the edge's.
double TzGeImpExternalCurve3d::paramOf(const MvGePoint3d& point, const MvGeTol&) const {
  const curve* path = equation_of<curve>(held());
  if (!path) return 0;
  const curve_foot onEdge = nearestTo(point);
  const curve_foot onCurve = path->point_perp(toKernel(point), onEdge.param);
  // The foot on the whole curve may be the same point a period away. If an edge has the range [2
  // pi, 3 pi], a point at the angle pi/2 gets 5 pi/2, the edge's own parameter. For a point beyond
  // the edge's ends the two feet differ, and the curve's parameter is returned.
  return same_point(onEdge.position, onCurve.position) ? onEdge.param : onCurve.param;
}

bool TzGeImpExternalCurve3d::setInterval(const MvGeInterval& interval) {
  const curve* path = equation_of<curve>(held());
  // Written as a negation so that a length that is not a number is refused too.
  if (!path || !(interval.length() > 0)) return false;
  const SPAinterval range = stretchWithin(*path, intervalToAcis(interval));
  if (!range.finite() || range.length() == 0) return false;
  // The kernel takes the range in the edge's direction: [2, 5] on the curve is passed as [-5, -2]
  // for a reversed edge.
  return apiBlock([&] { held()->set_param_range(held()->sense() == FORWARD ? range : -range); }).ok();
}

void TzGeImpExternalCurve3d::reverseParam() {
  EDGE* edge = held();
  if (!equation_of<curve>(edge)) return;
  apiBlock([&] {
    // This keeps the ends and flips the sense. Swapping the ends and flipping the sense back then
    // makes the edge run the other way along with its curve, so the sense is as it was and [2, 5]
    // has become [-5, -2].
    negateCurveOf(edge);
    VERTEX* start = edge->start();
    edge->set_start(edge->end());
    edge->set_end(start);
    edge->set_sense(!edge->sense());
  });
}

std::unique_ptr<MvIGeExternalCurve3d> TzGeImpExternalCurve3d::copy() const {
  // The copy constructor follows `owns`: an owner's copy gets its own edge, a borrower's copy
  // borrows the same one.
  return std::make_unique<TzGeImpExternalCurve3d>(*this);
}

bool TzGeImpExternalCurve3d::isPeriodic(double& period) const {
  return answerOr(false, [&] {
    // Set for a curve that is not periodic too; only the returned flag tells whether it counts.
    period = equation().param_period();
    return equation().periodic();
  });
}

double TzGeImpExternalCurve3d::length(double fromParam, double toParam, double) const {
  return answerOr(0.0, [&] { return equation().length(fromParam, toParam); });
}

double TzGeImpExternalCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const {
  // A negative length walks against the parameter: from 10 on a line of unit speed, a length of 3
  // gives 7 when `posParamDir` is false. On failure the datum itself comes back.
  return answerOr(datumParam, [&] { return equation().length_param(datumParam, posParamDir ? length : -length); });
}

bool TzGeImpExternalCurve3d::isPlanar(MvGePlane& plane, const MvGeTol& tol) const {
  const std::unique_ptr<MvGeCurve3d> form = hostForm();
  return form && form->isPlanar(plane, tol);
}

bool TzGeImpExternalCurve3d::isLinear(MvGeLine3d& line, const MvGeTol& tol) const {
  const std::unique_ptr<MvGeCurve3d> form = hostForm();
  return form && form->isLinear(line, tol);
}

MvGePoint3d TzGeImpExternalCurve3d::closestPointTo(const MvGePoint3d& point, const MvGeTol&) const {
  return toHost(answerOr(SPAposition(), [&] { return nearestTo(point).position; }));
}

bool TzGeImpExternalCurve3d::getNormalPoint(const MvGePoint3d& point, MvGePointOnCurve3d& onCurve,
                                            const MvGeTol& tol) const {
  return readOnlyApiBlock(
             [&] { onCurve.setParameter(paramOf(toHost(equation().point_perp(toKernel(point)).position), tol)); })
      .ok();
}

MvGeBoundBlock3d TzGeImpExternalCurve3d::boundBlock(const MvGeInterval& range) const {
  const curve* path = equation_of<curve>(held());
  return path ? blockOf(path->bound(intervalToAcis(range))) : MvGeBoundBlock3d();
}

MvGeBoundBlock3d TzGeImpExternalCurve3d::boundBlock() const {
  SPAposition low, high;
  return api_get_entity_box(held(), low, high).ok() ? blockOf({low, high}) : MvGeBoundBlock3d();
}

// A parameter past the edge's end fails, because the nearest point is sought on the edge: for [0,
// 10] on a line, 12 lies 2 units off. On a closed curve a parameter one period away passes. The
// overload writes only to the local copy of `param`.
bool TzGeImpExternalCurve3d::isOn(double param, const MvGeTol& tol) const { return isOn(evalPoint(param), param, tol); }

bool TzGeImpExternalCurve3d::isOn(const MvGePoint3d& point, double& param, const MvGeTol& tol) const {
  return answerOr(false, [&] {
    const curve_foot foot = nearestTo(point);
    if (!point.isEqualTo(toHost(foot.position), tol)) return false;
    param = foot.param;
    return true;
  });
}

void TzGeImpExternalCurve3d::getSplitCurves(double param, std::unique_ptr<MvGeCurve3d>& piece1,
                                            std::unique_ptr<MvGeCurve3d>& piece2) const {
  // Both are owned copies, since `setInterval` moves the ends of the edge it holds.
  TzGeImpExternalCurve3d before(entity, kind, true);
  TzGeImpExternalCurve3d after(entity, kind, true);
  // Splitting [0, 10] at 4 gives [0, 4] and [4, 10]. Both stretches are set before either result
  // is written, so a split at 0 or 10, where one would have no length, leaves both results alone.
  if (!before.setInterval(interval().setUpper(param)) || !after.setInterval(interval().setLower(param))) return;
  before.isNativeCurve(piece1);
  after.isNativeCurve(piece2);
}
