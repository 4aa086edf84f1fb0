#pragma once

// Planar sections of a body. The body is never changed.

#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "runtime/owned.h"

class MvGePlane;

// Where a plane meets a body, in world coordinates.
struct CoveredSlice {
  Owned<BODY> sheet;          // what the cut encloses, facing along the normal
  OwnedEntityList uncovered;  // the edges that enclose nothing
};

// eNoIntersection when the plane misses the body.
Mvad::ErrorStatus coverPlanarSlice(BODY* body, const MvGePoint3d& point, const MvGeVector3d& normal,
                                   CoveredSlice& slice);

// The section is a sheet that faces along the plane's normal. A cut that encloses nothing gives curves instead.
// A plane that misses the body is no failure.
Mvad::ErrorStatus sectionBodyByPlane(BODY* body, const MvGePlane& plane, Owned<BODY>& section, MvDbEntityArray* curves,
                                     bool& hit);

// Appends a curve for each edge of the bodies among the entities, moved by the transform of `body` if there is one.
Mvad::ErrorStatus collectEntityEdgeCurves(const BODY* body, const ENTITY_LIST& entities, MvDbEntityArray& curves);
