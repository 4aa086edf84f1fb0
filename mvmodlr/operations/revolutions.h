#pragma once

// Bodies revolved from profiles, right-handed about the axis. `body` is null after a failure.

#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "mv/db/revolve_options.h"
#include "runtime/owned.h"

// These two work in place.
Mvad::ErrorStatus revolveProfile(ENTITY* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                 double angle);
Mvad::ErrorStatus revolveWithOptions(ENTITY* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                     double angle, const MvDbRevolveOptions& options, bool solid);

// Takes an entity that carries a body, such as a region.
Mvad::ErrorStatus revolveEntity(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                const MvGeVector3d& axisDirection, double angle, Owned<BODY>& body);

// Takes curves too. With `transformProfile` the axis point slides along the axis to face the profile, and the profile
// is turned by the start angle, as the body is.
Mvad::ErrorStatus revolveFromEntity(MvDbEntity* profile, MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                    double angle, double startAngle, const MvDbRevolveOptions& options, bool solid,
                                    bool transformProfile, Owned<BODY>& body);
