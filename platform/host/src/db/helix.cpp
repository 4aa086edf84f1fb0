/*
 * Builds a helix as a cubic spline from its axis, radii, height and turns. createHelix checks
 * these values, spreads knots evenly from 0 to 1 and gets one control point from each run of three
 * inner knots. The spline is derived data, so createHelix has to run after any change to the
 * values, as it does at the end of reverseCurve and transformBy.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "db/clamped_knots.h"
#include "mv/db/spline.h"
#include "mv/ge/knot_vector.h"

MVRX_DEFINE_MEMBERS(MvDbHelix, MvDbSpline);

namespace {

constexpr int kDegree = 3;
constexpr int kSpansPerTurn = 48;
constexpr double kMaxTurns = 500;

}  // namespace

void MvDbHelix::setAxis(const MvGePoint3d& point, const MvGeVector3d& axis, const MvGeVector3d& startDirection) {
  axisPoint_ = point;
  axisVector_ = axis.normal();
  // The axis must have unit length by now. Taking out the part along it leaves a start direction
  // square to the axis, which radialAt needs for a true circle.
  startDirection_ = startDirection.orthoProject(axisVector_).normal();
}

MvGeVector3d MvDbHelix::radialAt(double fraction) const {
  const double angle = totalAngle() * fraction;
  return startDirection_ * std::cos(angle) + axisVector_.crossProduct(startDirection_) * std::sin(angle);
}

// The control point that belongs to three knots is the blossom there of the helix's Taylor cubic about the middle one.
// That needs no equations solved, and makes the end points and end tangents exact.
MvGePoint3d MvDbHelix::controlPoint(double before, double at, double after) const {
  const double growth = topRadius_ - baseRadius_, radius = baseRadius_ + growth * at;
  const MvGeVector3d radial = radialAt(at), turning = axisVector_.crossProduct(radial) * totalAngle();
  const MvGePoint3d point = axisPoint_ + axisVector_ * (height_ * at) + radial * radius;
  const MvGeVector3d first = axisVector_ * height_ + radial * growth + turning * radius;
  const MvGeVector3d second = turning * (2 * growth) - radial * (radius * totalAngle() * totalAngle());
  // Offsets are taken from the middle knot, so one of the three is 0. The linear term averages
  // them, and the quadratic one keeps a single product out of three, which gives second / 2 / 3.
  // The cubic term vanishes, so no third derivative is needed. Where all three knots coincide, as
  // at the ends, the point itself remains.
  return point + first * ((before + after - 2 * at) / 3) + second * ((before - at) * (after - at) / 6);
}

Mvad::ErrorStatus MvDbHelix::createHelix() {
  const bool winds =
      turns_ > 0 && turns_ <= kMaxTurns && !axisVector_.isZeroLength() && !startDirection_.isZeroLength();
  // One radius may be zero, which brings that end onto the axis, but not both.
  const bool hasRadius = baseRadius_ >= 0 && topRadius_ >= 0 && baseRadius_ + topRadius_ > 0;
  if (!winds || !hasRadius) return Mvad::eInvalidInput;

  // One turn takes 48 spans. A hundredth of a turn would round up to 1 and is raised to 3.
  const int spans = std::max(kDegree, static_cast<int>(std::ceil(turns_ * kSpansPerTurn)));
  MvDoubleArray knots = clampedKnots(kDegree, spans);
  for (double& knot : knots) knot /= spans;
  MvGePoint3dArray points;
  // A cubic over n spans has n + 3 control points.
  for (int i = 0; i < spans + kDegree; ++i) points.push_back(controlPoint(knots[i + 1], knots[i + 2], knots[i + 3]));
  return setNurbsData(kDegree, false, false, false, points, knots, {}, 0, MvGeKnotVector::globalKnotTolerance);
}

Mvad::ErrorStatus MvDbHelix::reverseCurve() {
  // The arguments are worked out from the old values before setAxis replaces them. The direction
  // at the far end becomes the start, and with the axis turned round the winding sense stays the
  // same.
  setAxis(axisPoint_ + axisVector_ * height_, -axisVector_, radialAt(1));
  std::swap(baseRadius_, topRadius_);
  return createHelix();
}

Mvad::ErrorStatus MvDbHelix::transformBy(const MvGeMatrix3d& matrix) {
  if (!matrix.isUniScaledOrtho()) return Mvad::eNotApplicable;
  setAxis(matrix * axisPoint_, matrix * axisVector_, matrix * startDirection_);
  for (double* length : {&baseRadius_, &topRadius_, &height_}) *length *= matrix.scale();
  // A mirror turns a left-handed helix into a right-handed one and the other way round.
  if (matrix.det() < 0) counterClockwise_ = !counterClockwise_;
  return createHelix();
}
