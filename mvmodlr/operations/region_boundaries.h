#pragma once

// Which entities may bound a region.

#include "mv/db/entity.h"
#include "mv/ge/curve.h"
#include "mv/ge/extents.h"

// The box around the entities that have one.
MvDbExtents extentsOf(const MvDbEntityArray& entities);

// Within this a drawing's curves meet: 1e-6, finer for a drawing so small that it would blur it, and coarser so far
// out that doubles lie further apart.
double regionTolerance(const MvGePoint3d& low, const MvGePoint3d& high);
double regionTolerance(const MvDbExtents& box);

// A curve must be flat and not cross itself, and a four-cornered entity be a true polygon. Splines, and entities of
// other kinds, pass without a test.
bool isValidRegionBoundary(const MvDbEntity* entity);

// False when the planar entities and lines share no plane. Lines that are all one line give the plane across it, and
// entities that give no plane leave `plane` as it is. It allows for the rounding of the drawing's place and size.
bool findCommonPlane(const MvDbEntityArray& entities, MvGePlane& plane);

// Whether the curves cross themselves, or each other away from their ends, or meet more than once.
bool curves2dCross(const MvGeCurve2dPtrArray& curves);
