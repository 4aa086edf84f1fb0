/*
 * Holds what lines, rays and segments have in common: an origin, a step for one unit of parameter,
 * and an interval that tells how much of the line exists. Plane entities are lifted into space
 * wherever a shared algorithm needs it.
 */
#include "mv/ge/line.h"

#include "ge/lift.h"
#include "ge/numerics.h"

template <class Space>
bool MvGeLinearEnt<Space>::isParallelTo(const MvGeLinearEnt& other, const MvGeTol& tol) const {
  return ge::lift(step_).isParallelTo(ge::lift(other.step_), tol);
}

template <class Space>
bool MvGeLinearEnt<Space>::isColinearTo(const MvGeLinearEnt& other, const MvGeTol& tol) const {
  // Once the directions agree, a single point of the other line is enough to tell.
  return isParallelTo(other, tol) && other.origin_.isEqualTo(this->evalPoint(paramOf(other.origin_)), tol);
}

template <class Space>
bool MvGeLinearEnt<Space>::intersectWith(const MvGeLinearEnt& other, Point& point, const MvGeTol& tol) const {
  if (isParallelTo(other, tol)) return false;
  // The search stays within both intervals, so segments that would meet only if extended fail the
  // distance test below.
  const auto [s, t] = ge::closestOnLines(ge::lift(step_), interval_, ge::lift(other.origin_ - origin_),
                                         ge::lift(other.step_), other.interval_);
  if (!this->evalPoint(s).isEqualTo(other.evalPoint(t), tol)) return false;
  point = this->evalPoint(s);
  return true;
}

template <class Space>
void MvGeLinearEnt<Space>::transformBy(const typename Space::Matrix& matrix) {
  origin_ = matrix * origin_;
  step_ = matrix * step_;
}

template <class Space>
bool MvGeLinearEnt<Space>::setInterval(const MvGeInterval& interval) {
  // Written this way round, the test also rejects a length that is not a number.
  if (!(interval.length() >= 0)) return false;
  interval_ = interval;
  return true;
}

template <class Space>
void MvGeLinearEnt<Space>::reverseParam() {
  // The point at t moves to lower + upper - t; a ray's one bound stands for both, and a line keeps its origin.
  const double lower = interval_.isBoundedBelow()   ? interval_.lowerBound()
                       : interval_.isBoundedAbove() ? interval_.upperBound()
                                                    : 0;
  const double upper = interval_.isBoundedAbove() ? interval_.upperBound() : lower;
  // A ray from parameter 2 moves its origin by 4 steps, so that parameter 2 still gives its
  // starting point once the step is negated.
  origin_ = origin_ + step_ * (lower + upper);
  step_ = -step_;
}

template <class Space>
std::vector<double> MvGeLinearEnt<Space>::breakParams(double from, double to) const {
  return ge::evenSteps(from, to, 1);
}

template <class Space>
double MvGeLinearEnt<Space>::paramOf(const Point& point, const MvGeTol&) const {
  // The result is not clamped to the interval; an entity without length answers 0.
  return step_.lengthSqrd() > 0 ? (point - origin_).dotProduct(step_) / step_.lengthSqrd() : 0;
}

template <class Space>
double MvGeLinearEnt<Space>::paramAtLength(double datumParam, double length, bool posParamDir) const {
  if (step_.length() == 0) return datumParam;
  // With a step of length 2, going 6 forward from parameter 1 gives 4, which is then held to the
  // interval. The check above avoids a division by zero.
  return interval_.clamp(datumParam + (posParamDir ? length : -length) / step_.length());
}

template class MvGeLinearEnt<MvGeSpace2d>;
template class MvGeLinearEnt<MvGeSpace3d>;
