/*
 * Evaluates and inverts surfaces swept by turning a profile about an axis: cones and cylinders,
 * spheres and tori. Here u runs along the profile and v is the angle around the axis. The base
 * class does the turning and asks the derived class for the profile point at u through profileAt,
 * and for the nearest u through nearestU. Profiles are measured in units of size_, with x away
 * from the axis and y along it.
 */
#include "mv/ge/revolved_surface.h"

#include "ge/numerics.h"
#include "mv/ge/arc.h"

namespace {

MvGeInterval between(double a, double b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace

MvGeRevolvedSurface::MvGeRevolvedSurface(const MvGePoint3d& origin, const MvGeVector3d& axis,
                                         const MvGeVector3d& refAxis, double size, double ratio,
                                         const MvGeInterval& uRange, const MvGeInterval& vRange)
    : origin_(origin),
      axis_(axis.normal()),
      refAxis_(refAxis.orthoProject(axis).normal()),
      sideAxis_(axis_.crossProduct(refAxis_)),
      size_(std::abs(size)),
      ratio_(ratio),
      uRange_(uRange),
      vRange_(vRange) {}

void MvGeRevolvedSurface::transformBy(const MvGeMatrix3d& matrix) {
  // Uneven scaling or skew would give a surface that these members cannot describe, so it is
  // refused before anything changes.
  ge::require(matrix.isUniScaledOrtho({1e-6, 1e-6}));
  origin_.transformBy(matrix);
  // A mirroring map leaves the three axes left-handed; evaluate allows for that. Their lengths are
  // reset to 1, and the scale goes into size_ instead.
  for (MvGeVector3d* axis : {&axis_, &refAxis_, &sideAxis_}) axis->transformBy(matrix).normalize();
  size_ *= matrix.scale();
}

MvGeVector3d MvGeRevolvedSurface::radialAt(double v) const {
  return refAxis_ * std::cos(v) + sideAxis_ * (ratio_ * std::sin(v));
}

MvGeSurface::Evaluation MvGeRevolvedSurface::evaluate(const MvGePoint2d& param) const {
  const ProfilePoint profile = profileAt(param.x);
  const MvGeVector3d radial = radialAt(param.y);
  // A quarter turn ahead, cos becomes -sin and sin becomes cos, which makes this the derivative of
  // the radial vector by v.
  const MvGeVector3d around = radialAt(param.y + kHalfPi);
  const MvGeVector3d along = radial * profile.tangent.x + axis_ * profile.tangent.y;
  // Unlike dv, `around` does not vanish at a pole or an apex.
  const MvGeVector3d normal = around.crossProduct(along).normal();
  const bool rightHanded = refAxis_.crossProduct(sideAxis_).dotProduct(axis_) > 0;
  return {origin_ + (radial * profile.point.x + axis_ * profile.point.y) * size_, along * size_,
          around * (profile.point.x * size_), oriented(rightHanded == profile.outsideOnRight ? normal : -normal)};
}

void MvGeRevolvedSurface::getEnvelope(MvGeInterval& u, MvGeInterval& v) const {
  u = uRange_;
  v = vRange_;
}

MvGePoint2d MvGeRevolvedSurface::paramOf(const MvGePoint3d& point, const MvGeTol&) const {
  const MvGeVector3d offset = (point - origin_) / size_;
  const MvGePoint2d across(offset.dotProduct(refAxis_), offset.dotProduct(sideAxis_));
  const auto uAt = [&](double v) {
    const MvGeVector3d radial = radialAt(v);
    // Reduces the task to the half plane at angle v, with the distance from the axis as x and the
    // height as y.
    return nearestU({offset.dotProduct(radial.normal()), offset.dotProduct(axis_)}, radial.length());
  };
  // On an ellipse x = r cos v and y = r ratio sin v, so x must be multiplied by the ratio before
  // the angle is taken.
  double v = ge::nearestAngleIn(vRange_, std::atan2(across.y, across.x * ratio_));
  // Around an ellipse that angle is right only for a point on the surface: improve u and v in turn.
  for (int i = 0; ratio_ != 1 && i < 50; ++i) {
    // The profile's radius at the current u fixes an ellipse across the axis, and the closest
    // place on it gives the next v.
    const double radius = profileAt(uAt(v)).point.x;
    MvGeEllipArc2d section({}, {1, 0}, {0, 1}, radius, radius * ratio_);
    section.setInterval(vRange_);
    const double before = std::exchange(v, section.closestParamTo(across));
    if (std::abs(v - before) < 1e-14) break;
  }
  return {uAt(v), v};
}

MvGeConicSurface::MvGeConicSurface(double cosine, double sine, const MvGePoint3d& origin, double minorRadius,
                                   double majorRadius, const MvGeVector3d& axis, const MvGeVector3d& majorAxis,
                                   const MvGeInterval& height, double startAngle, double endAngle)
    : MvGeRevolvedSurface(origin, axis, majorAxis, majorRadius, minorRadius / majorRadius, {}, {startAngle, endAngle}),
      cosine_(sine * cosine < 0 ? -std::abs(cosine) : std::abs(cosine)),
      sine_(std::abs(sine)) {
  setHeight(height);
  if (cosine < 0) MvGeSurface::reverseNormal();
}

MvGeInterval MvGeConicSurface::height() const {
  return between(heightAt(uRange().lowerBound()), heightAt(uRange().upperBound()));
}

void MvGeConicSurface::setHeight(const MvGeInterval& height) {
  // Height is proportional to u, so heightAt(1) is the height of one unit. It may be negative,
  // which swaps the bounds, and `between` puts them back in order.
  setURange(between(height.lowerBound() / heightAt(1), height.upperBound() / heightAt(1)));
}

void MvGeConicSurface::setHeightPerU(double heightPerU) {
  // The height must be read before uScale_ changes, as it depends on it. Doubling the height per
  // unit then halves the u range and leaves the surface in place.
  const MvGeInterval kept = height();
  uScale_ = heightPerU / (size() * cosine_);
  setHeight(kept);
}

auto MvGeConicSurface::profileAt(double u) const -> ProfilePoint {
  const MvGeVector2d step = MvGeVector2d(sine_, cosine_) * uScale_;
  return {MvGePoint2d(1, 0) + step * u, step, step.y > 0};
}

double MvGeConicSurface::nearestU(const MvGePoint2d& point, double width) const {
  const MvGeVector2d generator(sine_ * width, cosine_);
  const double slant = (point - MvGePoint2d(width, 0)).dotProduct(generator) / generator.lengthSqrd();
  // The radius 1 + sine * slant reaches zero at slant = -1 / sine, the apex; for sine 0.5 that is
  // -2. The limit keeps the answer from passing to the other side of it.
  return uRange().clamp((sine_ > 0 ? std::max(slant, -1 / sine_) : slant) / uScale_);
}

MvGeSphere::MvGeSphere(double radius, const MvGePoint3d& center, const MvGeVector3d& northAxis,
                       const MvGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                       double endAngleV)
    : MvGeRevolvedSurface(center, northAxis, refAxis, radius, 1, {startAngleU, endAngleU}, {startAngleV, endAngleV}) {
  // The base class stores the size without its sign, so a negative radius lives on only as a
  // turned normal.
  if (radius < 0) reverseNormal();
}

auto MvGeSphere::profileAt(double u) const -> ProfilePoint {
  return {{std::cos(u), std::sin(u)}, {-std::sin(u), std::cos(u)}};
}

double MvGeSphere::nearestU(const MvGePoint2d& point, double) const {
  return ge::nearestAngleIn(uRange(), std::atan2(point.y, point.x));
}

MvGeTorus::MvGeTorus(double majorRadius, double minorRadius, const MvGePoint3d& origin, const MvGeVector3d& axis,
                     const MvGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                     double endAngleV)
    : MvGeRevolvedSurface(origin, axis, refAxis, minorRadius, 1, {startAngleU, endAngleU}, {startAngleV, endAngleV}),
      tubeOffset_(majorRadius / std::abs(minorRadius)) {
  if (minorRadius < 0) reverseNormal();
}

auto MvGeTorus::profileAt(double u) const -> ProfilePoint {
  return {{tubeOffset_ + std::cos(u), std::sin(u)}, {-std::sin(u), std::cos(u)}};
}

double MvGeTorus::nearestU(const MvGePoint2d& point, double) const {
  // Taking off the offset puts the centre of the tube at zero, so the angle is measured around the
  // tube.
  return ge::nearestAngleIn(uRange(), std::atan2(point.y, point.x - tubeOffset_));
}
