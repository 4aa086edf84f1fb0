#pragma once

// Regions from host curves. The functions append to `regions`, and to `boundaries`, which may be null, the entities
// that each new region came from.

#include "mv/db/modeler_creator.h"
#include "runtime/owned.h"

// One region of all that the curves enclose, with holes and islands. One entity that is no valid boundary refuses all.
Mvad::ErrorStatus createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region, bool splitAtIntersections);

// A region for each loop, without holes. When the curves lie in one plane, eInvalidInput when a loop makes no region,
// which appends nothing, or when there is no loop.
Mvad::ErrorStatus createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                                MvArray<MvDbEntityArray>* boundaries);

// The same without sorting the curves into loops first, so that every region names all of them as its boundary.
// Entities that are no valid boundary are left out.
Mvad::ErrorStatus createRegionsFromCurves(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                                          MvArray<MvDbEntityArray>* boundaries);
Mvad::ErrorStatus regionsFromEdges(MvModelerGeometryArray& regions, OwnedEntityList edges);

// Appends copies of the edges, cut where they meet each other or themselves. Always true.
bool splitEdgesAtIntersections(const ENTITY_LIST& edges, ENTITY_LIST& pieces);
