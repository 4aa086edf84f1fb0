/*
 * Implements circles, arcs and ellipses as planar curves and converts them to and from the
 * geometry library's curves. Angles are stored as given, and AngleRange normalises them when they
 * are read. Circles and arcs measure from normal_.perpVector(), ellipses from their major axis. An
 * ellipse stores polar angles while the library's curve takes parameters, so scaledAngle converts
 * in both directions.
 */
#include "mv/db/conics.h"

#include <algorithm>
#include <cmath>

#include "db/tolerance.h"
#include "mv/ge/arc.h"
#include "mv/ge/plane.h"

MVRX_DEFINE_MEMBERS(MvDbConic, MvDbCurve);
MVRX_DEFINE_MEMBERS(MvDbCircularCurve, MvDbConic);
MVRX_DEFINE_MEMBERS(MvDbCircle, MvDbCircularCurve);
MVRX_DEFINE_MEMBERS(MvDbArc, MvDbCircularCurve);
MVRX_DEFINE_MEMBERS(MvDbEllipse, MvDbConic);

namespace {

// What rounding leaves between an angle and a whole number of turns.
constexpr double kAngleNoise = 1e-12;
// The cosine up to which an ellipse's major axis counts as lying in its plane.
constexpr double kAxisSkew = 1e-6;

// Into [0, 2 pi).
double withinTurn(double angle) {
  // The floor handles negative angles too: -pi/2 becomes 3 pi/2.
  const double rest = angle - kTwoPi * std::floor(angle / kTwoPi);
  // An angle a rounding error short of a full turn counts as 0, so it does not land at the far end
  // of the range.
  return rest > kTwoPi - kAngleNoise ? 0 : std::max(rest, 0.0);
}

// The polar angle, in the same quarter turn, of the point that the angle names once the y axis is scaled.
double scaledAngle(double angle, double yScale) {
  const double sine = std::sin(angle), cosine = std::cos(angle);
  // On an axis the scaling does not move the direction, so the angle is returned exactly.
  if (std::abs(sine * cosine) < kAngleNoise) return angle;
  // Adds the change of angle instead of computing a new one, which keeps the quarter and any whole
  // turns. 45 degrees with yScale 0.5 changes by atan(-1/3), about -18.43, to 26.57.
  return angle + std::atan((yScale - 1) * sine * cosine / (cosine * cosine + yScale * sine * sine));
}

const MvGeConicArc3d* asCircular(const MvGeCurve3d& curve) {
  const auto* arc = dynamic_cast<const MvGeConicArc3d*>(&curve);
  return arc && arc->isCircular(kIncidenceTol) ? arc : nullptr;
}

}  // namespace

double MvDbConic::AngleRange::start() const { return withinTurn(from); }

double MvDbConic::AngleRange::sweep() const {
  // Equal angles mean an empty range, while angles a whole turn apart mean a full one: 0 to 0
  // sweeps 0, 0 to 2 pi sweeps 2 pi, and 3 pi/2 to pi/2 sweeps pi.
  if (std::abs(to - from) < kAngleNoise) return 0;
  const double rest = withinTurn(to - from);
  return rest < kAngleNoise ? kTwoPi : rest;
}

Mvad::ErrorStatus MvDbConic::transformBy(const MvGeMatrix3d& matrix) {
  // Uneven scaling or shear would not keep a circle circular, so such a matrix is refused before
  // anything changes.
  return matrix.isUniScaledOrtho() ? MvDbCurve::transformBy(matrix) : Mvad::eNotApplicable;
}

Mvad::ErrorStatus MvDbConic::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  plane.set(center_, normal_);
  planarity = MvDb::kPlanar;
  return Mvad::eOk;
}

void MvDbCircularCurve::setCircle(const MvGePoint3d& center, const MvGeVector3d& normal, double radius) {
  setCenter(center);
  setNormal(normal);
  setRadius(radius);
}

std::unique_ptr<MvGeCurve3d> MvDbCircularCurve::getMvGeCurve() const {
  // A curve needs a finite positive radius, some sweep and a normal; otherwise there is none to
  // give. The negated comparison also turns away a NaN sweep.
  if (!std::isfinite(radius_) || radius_ <= 0 || !(angles_.sweep() > 0) || normal_.isZeroLength()) return nullptr;
  return std::make_unique<MvGeCircArc3d>(center_, normal_, normal_.perpVector(), radius_, angles_.start(),
                                         angles_.end());
}

MvDbCircle::MvDbCircle(const MvGePoint3d& center, const MvGeVector3d& normal, double radius) {
  setCircle(center, normal, radius);
}

Mvad::ErrorStatus MvDbCircle::setFromMvGeCurve(const MvGeCurve3d& curve) {
  const MvGeConicArc3d* arc = asCircular(curve);
  // An open arc is refused, not completed to a full circle.
  if (!arc || !arc->isClosed(kIncidenceTol)) return Mvad::eInvalidInput;
  setCircle(arc->center(), arc->normal(), arc->majorRadius());
  return Mvad::eOk;
}

MvDbArc::MvDbArc(const MvGePoint3d& center, const MvGeVector3d& normal, double radius, double startAngle,
                 double endAngle) {
  setCircle(center, normal, radius);
  angles_ = {startAngle, endAngle};
}

Mvad::ErrorStatus MvDbArc::setFromMvGeCurve(const MvGeCurve3d& curve) {
  const MvGeConicArc3d* arc = asCircular(curve);
  if (!arc) return Mvad::eInvalidInput;
  setCircle(arc->center(), arc->normal(), arc->majorRadius());
  // The curve counts angles from its own major axis, so they are shifted by that axis's angle from
  // perpVector(). If it lies a quarter turn on, a start of 0 becomes pi/2. setCircle must come
  // first, because normal_ is read here.
  const double offset = normal_.perpVector().angleTo(arc->majorAxis(), normal_);
  angles_ = {offset + arc->startAng(), offset + arc->endAng()};
  return Mvad::eOk;
}

MvDbEllipse::MvDbEllipse(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
  throwOnFailure(set(center, normal, majorAxis, radiusRatio, startAngle, endAngle));
}

Mvad::ErrorStatus MvDbEllipse::set(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& majorAxis,
                                   double radiusRatio, double startAngle, double endAngle) {
  // An infinity or NaN in one of the three numbers carries into the sum, so one test covers them.
  // Bad input returns before a field is touched.
  if (!std::isfinite(radiusRatio + startAngle + endAngle) || radiusRatio <= 0 ||
      !majorAxis.isPerpendicularTo(normal, MvGeTol(0, kAxisSkew))) {
    return Mvad::eInvalidInput;
  }
  center_ = center;
  normal_ = normal.normal();
  // Drops the small part along the normal that the check lets through, so the stored axis lies in
  // the plane.
  majorAxis_ = majorAxis.orthoProject(normal_);
  radiusRatio_ = radiusRatio;
  angles_ = {startAngle, endAngle};
  // A ratio above 1 means the given axis is the shorter one, so the axes swap. Length 2 with ratio
  // 3 becomes length 6 with ratio 1/3, and the angles drop by a quarter turn because they now
  // count from the other axis.
  if (radiusRatio > 1 + kAngleNoise) {
    // Must run before the ratio is inverted, since the minor axis follows from the old axis and
    // ratio.
    majorAxis_ = minorAxis();
    radiusRatio_ = 1 / radiusRatio;
    angles_ = {startAngle - kHalfPi, endAngle - kHalfPi};
  }
  return Mvad::eOk;
}

void MvDbEllipse::get(MvGePoint3d& center, MvGeVector3d& normal, MvGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const {
  center = center_;
  normal = normal_;
  majorAxis = majorAxis_;
  radiusRatio = radiusRatio_;
  // The start comes back within [0, 2 pi), so it can differ from the angle passed to set() by
  // whole turns.
  startAngle = angles_.start();
  endAngle = angles_.end();
}

std::unique_ptr<MvGeCurve3d> MvDbEllipse::getMvGeCurve() const {
  if (angles_.sweep() == 0) return nullptr;
  const double start = scaledAngle(angles_.start(), 1 / radiusRatio_);
  // sweep() returns exactly kTwoPi for a full ellipse, so the comparison holds. Its end is then
  // placed a whole turn from the start, free of rounding from a second conversion.
  const double end = angles_.sweep() == kTwoPi ? start + kTwoPi : scaledAngle(angles_.end(), 1 / radiusRatio_);
  const double radius = majorAxis_.length();
  return std::make_unique<MvGeEllipArc3d>(center_, majorAxis_, minorAxis(), radius, radius * radiusRatio_, start, end);
}

Mvad::ErrorStatus MvDbEllipse::setFromMvGeCurve(const MvGeCurve3d& curve) {
  const auto* arc = dynamic_cast<const MvGeConicArc3d*>(&curve);
  if (!arc) return Mvad::eInvalidInput;
  const double ratio = arc->minorRadius() / arc->majorRadius();
  const double start = scaledAngle(arc->startAng(), ratio);
  // Recognised before conversion, so that rounding cannot turn a closed curve into an almost empty
  // one.
  const bool whole = arc->endAng() - arc->startAng() > kTwoPi - kAngleNoise;
  // The library's axis is a direction, so it is scaled by the major radius. set() swaps the axes
  // if the ratio is above 1.
  return set(arc->center(), arc->normal(), arc->majorAxis() * arc->majorRadius(), ratio, start,
             whole ? start + kTwoPi : scaledAngle(arc->endAng(), ratio));
}
