#pragma once

// Bodies extruded from profiles. `body` is null after a failure. A positive taper or draft angle narrows a straight
// extrusion.

#include "kernel/topology.h"
#include "mv/db/modeler_entities.h"
#include "runtime/owned.h"

class MvDbSweepOptions;

// In place, along the normal of the profile's plane.
Mvad::ErrorStatus extrudeByDistance(ENTITY* profile, double distance, double taper, bool solid);

// These two take an entity that carries a body, such as a region.
Mvad::ErrorStatus extrudeEntity(const MvDbEntity* profile, double height, double taper, bool solid, Owned<BODY>& body);
Mvad::ErrorStatus extrudeEntityAlongPath(const MvDbEntity* profile, const MvDbEntity* path, double taper, bool solid,
                                         Owned<BODY>& body);

// Takes curves too. With `align` the options record the coordinate system of a closed planar profile.
Mvad::ErrorStatus extrudeFromEntity(const MvDbEntity* profile, const MvGeVector3d& direction, MvDbSweepOptions& options,
                                    bool solid, bool align, Owned<BODY>& body);

// The region that the entity is or bounds. That it bounds none is no failure, and leaves `region` null.
Mvad::ErrorStatus regionFromEntity(const MvDbEntity* entity, MvDbRegionPtr& region);
