#include "geometry/comparisons.h"

#include <algorithm>
#include <cmath>

bool isEqualWithTol(double a, double b, double tol) {
  constexpr double kRelativeBelow = 1e-7;
  const double difference = a - b;
  if (isZeroWithTol(difference, tol)) return true;
  // An infinite difference has no relative size: dividing would give NaN, which counts as zero.
  return tol < kRelativeBelow && std::isfinite(difference) &&
         isZeroWithTol(difference / std::max(std::abs(a), std::abs(b)), tol);
}

int compareWithTolerance(double a, double b, double tol) {
  if (isEqualWithTol(a, b, tol)) return 0;
  return a > b ? 1 : -1;
}

SPAunit_vector toUnitVector(const MvGeVector3d& vector) {
  const MvGeVector3d unit = vector.normal(MvGeContext::gTol);
  return {unit.x, unit.y, unit.z};
}
