#pragma once

#include "mv/ge/point3d.h"

class ENTITY;

// The kernel tolerance that suits a box: coarser than `preferred` far from the origin, where doubles lie further
// apart, and finer for a box so small that `preferred` would blur it.
double toleranceForExtents(const MvGePoint3d& low, const MvGePoint3d& high, double preferred);

// The same for the entity's box; `preferred` when there is none.
double entityTolerance(ENTITY* entity, double preferred);
