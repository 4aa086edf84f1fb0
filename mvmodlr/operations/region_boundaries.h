#pragma once

// Which entities may bound a region.

#include "mv/db/entity.h"
#include "mv/ge/curve.h"

// A curve must be flat and not cross itself, and a four-cornered entity be a true polygon. Splines, and entities of
// other kinds, pass without a test.
bool isValidRegionBoundary(const MvDbEntity* entity);

// False when the planar entities and lines share no plane. Lines that are all one line give the plane across it, and
// entities that give no plane leave `plane` as it is.
bool findCommonPlane(const MvDbEntityArray& entities, MvGePlane& plane);

// Whether the curves cross themselves, or each other away from their ends, or meet more than once.
bool curves2dCross(const MvGeCurve2dPtrArray& curves);
