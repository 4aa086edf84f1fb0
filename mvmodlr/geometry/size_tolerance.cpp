/*
 * Picks a tolerance from the largest absolute coordinate of a box, and for boxes near the origin
 * from the diagonal as well.
 */
#include "geometry/size_tolerance.h"

#include <algorithm>
#include <cmath>

#include "geometry/measures.h"

double toleranceForExtents(const MvGePoint3d& low, const MvGePoint3d& high, double preferred) {
  double reach = 0;
  for (int axis = 0; axis < 3; ++axis) reach = std::max({reach, std::abs(low[axis]), std::abs(high[axis])});
  if (reach > 1e13) return 0.01;
  if (reach > 1e10) return 0.001;
  if (reach > 1e5) return 1e-5;

  constexpr double kFinest = 1e-10;
  // With a preferred 1e-6, a diagonal of 1e-4 gives 1e-7; a diagonal of 0 would give 0, so kFinest
  // takes over.
  const double coarsest = 0.001 * low.distanceTo(high);
  return preferred > coarsest ? std::max(coarsest, kFinest) : preferred;
}

double entityTolerance(ENTITY* entity, double preferred) {
  MvGeBoundBlock3d box;
  return entityExtents(entity, box) ? toleranceForExtents(box.minPoint(), box.maxPoint(), preferred) : preferred;
}
