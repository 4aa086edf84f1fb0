/*
 * Angle arithmetic in radians and a resolution mapping. ellipseParamFromAngle uses
 * angleNearReference, which uses roundHalfUp, to keep its answer in the turn of its input.
 */
#include "geometry/angles.h"

#include <cmath>

#include "geometry/comparisons.h"
#include "mv/ge/constants.h"

double roundHalfUp(double x) {
  const double whole = std::floor(x);
  return x - whole >= 0.5 ? whole + 1 : whole;
}

double angleNearReference(double angle, double reference) {
  const double distance = std::abs(reference - angle);
  if (distance < kPi) return angle;
  // Angle 0.5 near reference 13: 12.5 / kTwoPi is 1.99, which rounds to 2 turns, giving 13.07.
  return angle + std::copysign(roundHalfUp(distance / kTwoPi) * kTwoPi, reference - angle);
}

double ellipseParamFromAngle(double t, double ratio) {
  // The ends of a whole ellipse stay exact, so that it stays closed.
  constexpr double kSnap = 1e-7;
  if (isZeroWithTol(t, kSnap)) return 0;
  if (isZeroWithTol(t - kTwoPi, kSnap)) return kTwoPi;
  return angleNearReference(std::atan2(ratio * std::sin(t), std::cos(t)), t);
}

bool logScaleLevel(double x, double& level) {
  if (!(x >= 0.01 && x <= 10.0)) return false;
  level = 12.342 - 8.8289 * std::log10(x);
  return true;
}
