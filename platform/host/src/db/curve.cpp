/*
 * Answers the general questions about a curve entity, such as its ends, parameters, lengths,
 * extents and plane, from a geometry curve that getMvGeCurve supplies anew for each call. A query
 * goes through ask, reads that curve and lets it go. A change edits the curve and hands it back
 * through setFromMvGeCurve, so reversing and transforming work here for a subclass that accepts
 * the edited curve there. Failures come back as status codes, and a missing curve counts as
 * degenerate geometry.
 */
#include "mv/db/curve.h"

#include <cmath>

#include "db/tolerance.h"
#include "mv/ge/line.h"
#include "mv/ge/plane.h"

MVRX_DEFINE_MEMBERS(MvDbCurve, MvDbEntity);

namespace {

// Puts a question to the entity's geometry curve.
template <class Question>
Mvad::ErrorStatus ask(const MvDbCurve& entity, Question question) {
  // The curve is owned here, so the question may alter it without touching the entity, and must
  // not keep a reference to it, because it dies on return.
  const std::unique_ptr<MvGeCurve3d> curve = entity.getMvGeCurve();
  return curve ? question(*curve) : Mvad::eDegenerateGeometry;
}

// An infinite or NaN bound means that the curve has no end on that side, and param then keeps its
// old value.
Mvad::ErrorStatus readBound(double bound, double& param) {
  if (!std::isfinite(bound)) return Mvad::eNotApplicable;
  param = bound;
  return Mvad::eOk;
}

bool holdsParam(const MvGeCurve3d& curve, double param) {
  // Finiteness is tested apart from the range, since an unbounded interval alone would not rule
  // out an infinite parameter.
  return std::isfinite(param) && curve.interval().contains(param);
}

// Distances count from the start; on a construction line, from its base point.
double datumOf(const MvGeCurve3d& curve) { return curve.interval().isBoundedBelow() ? curve.startParam() : 0; }

// Of the planes through a line, the one that faces most nearly the preferred way.
MvGePlane planeThrough(const MvGeLine3d& line, const MvGeVector3d& preferredNormal) {
  // Takes away the part of the preferred normal that runs along the line. For a line along x, (0,
  // 0, 1) stays as it is. For a line along z nothing is left, and a perpendicular of the line
  // serves instead.
  const MvGeVector3d normal = preferredNormal.orthoProject(line.direction());
  return {line.pointOnLine(), normal.length() > kIncidenceTol.equalPoint() ? normal : line.direction().perpVector()};
}

}  // namespace

// A curve type that cannot be rebuilt from geometry keeps this refusal, which reverseCurve and
// transformBy then pass on.
Mvad::ErrorStatus MvDbCurve::setFromMvGeCurve(const MvGeCurve3d&) { return Mvad::eInvalidInput; }

Mvad::ErrorStatus MvDbCurve::reverseCurve() {
  return ask(*this, [&](MvGeCurve3d& curve) {
    curve.reverseParam();
    return setFromMvGeCurve(curve);
  });
}

Mvad::ErrorStatus MvDbCurve::transformBy(const MvGeMatrix3d& matrix) {
  return ask(*this, [&](MvGeCurve3d& curve) {
    curve.transformBy(matrix);
    return setFromMvGeCurve(curve);
  });
}

bool MvDbCurve::isClosed() const {
  const std::unique_ptr<MvGeCurve3d> curve = getMvGeCurve();
  // Linear geometry is ruled out first, so even a segment whose two ends coincide does not count
  // as closed.
  return curve && !curve->isKindOf(MvGe::kLinearEnt3d) && curve->isClosed();
}

Mvad::ErrorStatus MvDbCurve::getStartParam(double& param) const {
  return ask(*this, [&](const MvGeCurve3d& curve) { return readBound(curve.startParam(), param); });
}

Mvad::ErrorStatus MvDbCurve::getEndParam(double& param) const {
  return ask(*this, [&](const MvGeCurve3d& curve) { return readBound(curve.endParam(), param); });
}

Mvad::ErrorStatus MvDbCurve::getStartPoint(MvGePoint3d& point) const {
  return ask(*this,
             [&](const MvGeCurve3d& curve) { return curve.hasStartPoint(point) ? Mvad::eOk : Mvad::eNotApplicable; });
}

Mvad::ErrorStatus MvDbCurve::getEndPoint(MvGePoint3d& point) const {
  return ask(*this,
             [&](const MvGeCurve3d& curve) { return curve.hasEndPoint(point) ? Mvad::eOk : Mvad::eNotApplicable; });
}

Mvad::ErrorStatus MvDbCurve::getPointAtParam(double param, MvGePoint3d& point) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    // Parameters outside the interval are refused, not extrapolated: on a curve from 0 to 5, both
    // 7 and NaN give eInvalidInput and leave the point alone.
    if (!holdsParam(curve, param)) return Mvad::eInvalidInput;
    point = curve.evalPoint(param);
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getParamAtPoint(const MvGePoint3d& point, double& param) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    // The point has to lie on the curve within the incidence tolerance. One that is merely near
    // needs getClosestPointTo first.
    return curve.isOn(point, param, kIncidenceTol) ? Mvad::eOk : Mvad::eInvalidInput;
  });
}

Mvad::ErrorStatus MvDbCurve::getDistAtParam(double param, double& distance) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    if (!holdsParam(curve, param)) return Mvad::eInvalidInput;
    distance = curve.length(datumOf(curve), param);
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getParamAtDist(double distance, double& param) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    const MvGeInterval range = curve.interval();
    const double slack = kIncidenceTol.equalPoint();
    // The slack lets a distance through that rounding has pushed just past an end. On a curve of
    // length 10, 11 is refused. The upper limit applies when both ends are bounded, and the lower
    // one when there is a start, so a construction line accepts negative distances.
    if (!std::isfinite(distance) || (range.isBoundedBelow() && distance < -slack) ||
        (range.isBounded() && distance > curve.length() + slack)) {
      return Mvad::eInvalidInput;
    }
    // Size and direction go in separately, so that a negative distance walks backwards from the
    // datum. The clamp then takes back whatever the slack let past an end.
    param = range.clamp(curve.paramAtLength(datumOf(curve), std::abs(distance), distance >= 0));
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getFirstDeriv(double param, MvGeVector3d& derivative) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    if (!holdsParam(curve, param)) return Mvad::eInvalidInput;
    derivative = curve.evaluate(param).firstDerivative;
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getFirstDeriv(const MvGePoint3d& point, MvGeVector3d& derivative) const {
  double param = 0;
  const Mvad::ErrorStatus status = getParamAtPoint(point, param);
  // Fails with the status of getParamAtPoint when the point is off the curve, without touching the
  // derivative.
  return status == Mvad::eOk ? getFirstDeriv(param, derivative) : status;
}

Mvad::ErrorStatus MvDbCurve::getClosestPointTo(const MvGePoint3d& point, MvGePoint3d& closest) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    closest = curve.closestPointTo(point);
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getGeomExtents(MvDbExtents& extents) const {
  return ask(*this, [&](const MvGeCurve3d& curve) {
    // An endless curve has no finite box.
    if (!curve.interval().isBounded()) return Mvad::eNotApplicable;
    const MvGeBoundBlock3d box = curve.boundBlock();
    extents.set(box.minPoint(), box.maxPoint());
    return Mvad::eOk;
  });
}

Mvad::ErrorStatus MvDbCurve::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  // Set before the question is put, so that planarity has a value even when there is no curve at
  // all.
  planarity = MvDb::kNonPlanar;
  return ask(*this, [&](const MvGeCurve3d& curve) {
    // Straightness is tested before planarity, because many planes hold a straight curve.
    // planeThrough then settles on the one that faces most nearly along the entity's own z axis.
    if (MvGeLine3d line; curve.isLinear(line, kIncidenceTol)) {
      plane = planeThrough(line, getEcs() * MvGeVector3d::kZAxis);
      planarity = MvDb::kLinear;
    } else if (curve.isPlanar(plane, kIncidenceTol)) {
      planarity = MvDb::kPlanar;
    }
    return planarity == MvDb::kNonPlanar ? Mvad::eNotApplicable : Mvad::eOk;
  });
}
