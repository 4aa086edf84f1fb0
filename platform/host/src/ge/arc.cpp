/*
 * Represents circular and elliptical arcs in two and three dimensions by a centre, two unit axes,
 * two radii and a range of angles. One template serves both spaces, and a circle is the case of
 * equal radii. The range goes through setAngles(), which keeps it between zero and one full turn.
 * Transforms and reversals change the axes, and then shift the angles so that the arc still covers
 * the same points.
 */
#include "mv/ge/arc.h"

#include "ge/numerics.h"
#include "mv/ge/plane.h"

namespace {

// The parameter of the point nearest to (x, y) on the whole ellipse with radii a > b > 0. Its cosine and sine are
// a x / (u + a a - b b) and b y / u for the one u > 0 that puts them on the unit circle. Their squares fall convexly
// with u, so Newton's steps rise to it without overshooting.
double nearestOnEllipse(double a, double b, double x, double y) {
  const double focal = (a - b) * (a + b);
  // On the major axis the cosine has a closed form, and past the clamp the vertex itself is
  // nearest. With radii 2 and 1, x = 1 gives cosine 2/3, while x = 2 gives 4/3 and so angle 0.
  if (y == 0) return std::acos(std::clamp(a * x / focal, -1.0, 1.0));
  // At the root neither cosine nor sine exceeds 1, so this start lies at or below it. It is
  // positive because y is not zero here.
  for (double u = std::max(b * std::abs(y), a * std::abs(x) - focal);;) {
    const double cosine = a * x / (u + focal), sine = b * y / u;
    const double next =
        u + (cosine * cosine + sine * sine - 1) / (2 * (cosine * cosine / (u + focal) + sine * sine / u));
    // Steps that no longer grow mean the root is reached to rounding; the negated test also ends
    // the loop on NaN.
    if (!(next > u)) return std::atan2(sine, cosine);
    u = next;
  }
}

// The bulge is the tangent of a quarter of the sweep and must not be zero. Bulge 1 puts the centre
// on the chord's midpoint and sweeps pi. A negative bulge is built from end to start and then
// reversed, so the result still runs from start to end.
MvGeCircArc2d bulgedArc(const MvGePoint2d& start, const MvGePoint2d& end, double bulge) {
  const MvGeVector2d chord = end - start;
  const MvGePoint2d center = start + chord / 2 + chord.perpVector() * ((1 / bulge - bulge) / 4);
  MvGeCircArc2d arc(center, center.distanceTo(start));
  const double from = ((bulge > 0 ? start : end) - center).angle();
  arc.setAngles(from, from + 4 * std::atan(std::abs(bulge)));
  if (bulge < 0) arc.reverseParam();
  return arc;
}

}  // namespace

template <class Space>
MvGeConicArc<Space>::MvGeConicArc(const Point& center, const Vector& majorAxis, const Vector& minorAxis,
                                  double majorRadius, double minorRadius, double start, double end)
    : center_(center),
      majorAxis_(majorAxis.normal()),
      minorAxis_(minorAxis.normal()),
      majorRadius_(majorRadius),
      minorRadius_(minorRadius) {
  setAngles(start, end);
}

template <class Space>
void MvGeConicArc<Space>::setAngles(double start, double end) {
  // Adds whole turns until the end lies past the start: 5 to 1 becomes 5 to 7.283, and equal
  // angles become a full turn.
  if (end <= start) end += kTwoPi * (std::floor((start - end) / kTwoPi) + 1);
  start_ = start;
  end_ = std::min(end, start + kTwoPi);
}

template <class Space>
void MvGeConicArc<Space>::transformBy(const typename Space::Matrix& matrix) {
  constexpr double kRounding = 1e-12;
  const Vector a = matrix * (majorAxis_ * majorRadius_);
  const Vector b = matrix * (minorAxis_ * minorRadius_);
  // The images of the axes are conjugate diameters; the longest diameter lies at this parameter.
  const double noise = kRounding * (a.lengthSqrd() + b.lengthSqrd());
  const double skew = 2 * a.dotProduct(b);
  const double excess = a.lengthSqrd() - b.lengthSqrd();
  const bool isCircle = this->type() == MvGe::kCircArc2d || this->type() == MvGe::kCircArc3d;
  // A circle must stay a circle, so uneven scaling is refused here, before a member has changed.
  if (isCircle) ge::require(!(std::hypot(skew, excess) > 1e-6 * a.lengthSqrd()));
  const bool keepsAxes = isCircle || (std::abs(skew) <= noise && excess >= -noise);
  // Radii 2 and 1 with the minor axis stretched by 4 give lengths 2 and 4, hence a shift of pi/2:
  // the old minor axis becomes the major one.
  const double shift = keepsAxes ? 0 : std::atan2(skew, excess) / 2;
  const Vector major = a * std::cos(shift) + b * std::sin(shift);
  const Vector minor = b * std::cos(shift) - a * std::sin(shift);

  center_ = matrix * center_;
  majorAxis_ = major.normal();
  minorAxis_ = minor.normal();
  majorRadius_ = major.length();
  // findClosestParam() compares the radii exactly, so a circle must not pick up a rounding
  // difference between them.
  minorRadius_ = isCircle ? majorRadius_ : minor.length();
  // A full turn covers the same ellipse from any start, so its range needs no shift.
  if (keepsAxes || end_ - start_ >= kTwoPi - kRounding) return;
  const double sweep = end_ - start_;
  start_ = ge::nearestAngleIn({0, kTwoPi}, start_ - shift);
  end_ = start_ + sweep;
}

template <class Space>
auto MvGeConicArc<Space>::evaluate(double param) const -> Evaluation {
  const Vector major = majorAxis_ * majorRadius_;
  const Vector minor = minorAxis_ * minorRadius_;
  const Vector radial = major * std::cos(param) + minor * std::sin(param);
  return {center_ + radial, minor * std::cos(param) - major * std::sin(param), -radial};
}

template <class Space>
bool MvGeConicArc<Space>::setInterval(const MvGeInterval& interval) {
  if (!interval.isBounded()) return false;
  setAngles(interval.lowerBound(), interval.upperBound());
  // setAngles() turns equal angles into a full turn, so an empty interval has to be restored
  // afterwards.
  if (interval.length() == 0) end_ = start_;
  return true;
}

template <class Space>
void MvGeConicArc<Space>::reverseParam() {
  const double sweep = end_ - start_;
  minorAxis_ = -minorAxis_;
  // Flipping the minor axis turns angle t into -t, so the old end becomes the new start: 0 to pi/2
  // becomes 3pi/2 to 2pi.
  start_ = ge::nearestAngleIn({0, kTwoPi}, -end_);
  end_ = start_ + sweep;
}

template <class Space>
std::vector<double> MvGeConicArc<Space>::breakParams(double from, double to) const {
  constexpr double kStep = kPi / 8;
  ge::require(std::isfinite(to - from));
  // The small deduction keeps rounding from adding a step, so a full turn gets 16.
  return ge::evenSteps(from, to, static_cast<int>(std::clamp(std::ceil((to - from) / kStep - 1e-9), 2.0, 1024.0)));
}

template <class Space>
bool MvGeConicArc<Space>::isPeriodic(double& period) const {
  period = kTwoPi;
  return true;
}

template <class Space>
double MvGeConicArc<Space>::findClosestParam(const Point& point) const {
  // Newton's method needs a whole, uncollapsed ellipse; other ellipses take the general curve
  // search, and circles need just an angle.
  if (majorRadius_ > minorRadius_ && minorRadius_ > 0 && end_ - start_ == kTwoPi) {
    const Vector offset = point - center_;
    return ge::nearestAngleIn(interval(), nearestOnEllipse(majorRadius_, minorRadius_, offset.dotProduct(majorAxis_),
                                                           offset.dotProduct(minorAxis_)));
  }
  if (majorRadius_ != minorRadius_) return Space::Curve::findClosestParam(point);
  const Vector radial = (point - center_) * majorRadius_;
  return ge::nearestAngleIn(interval(), std::atan2(radial.dotProduct(minorAxis_), radial.dotProduct(majorAxis_)));
}

template class MvGeConicArc<MvGeSpace2d>;
template class MvGeConicArc<MvGeSpace3d>;

bool MvGeConicArc3d::isPlanar(MvGePlane& plane, const MvGeTol&) const {
  plane.set(center(), majorAxis(), minorAxis());
  return true;
}

// Projecting the reference vector makes the major axis perpendicular to the normal, so a slanted
// reference works too.
MvGeCircArc3d::MvGeCircArc3d(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : MvGeConicArc3d(center, refVec.orthoProject(normal), normal.normal().crossProduct(refVec), radius, radius,
                     startAngle, endAngle) {}

MvGeCircArc2d::MvGeCircArc2d(const MvGePoint2d& start, const MvGePoint2d& end, double bulge)
    : MvGeCircArc2d(bulgedArc(start, end, bulge)) {}
