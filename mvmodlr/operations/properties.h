#pragma once

// The plane and the inertia of a body, in world space.

#include "mv/db/modeler_types.h"
#include "mv/rx/status.h"

class BODY;
class MvGePlane;

// The one plane in which all faces lie, with the outward normal of the first.
Mvad::ErrorStatus getPlanarBodyPlane(BODY* body, MvGePlane& plane);

Mvad::ErrorStatus getBodyMassProperties(BODY* body, MvMassProperties& properties);

// In a coordinate system that lies in the body's plane and has perpendicular unit axes.
Mvad::ErrorStatus getRegionAreaProperties(BODY* body, const MvGePoint3d& origin, const MvGeVector3d& xAxis,
                                          const MvGeVector3d& yAxis, MvAreaProperties& properties);
