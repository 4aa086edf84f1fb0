#pragma once

// Bodies that are one face, as a NURBS surface is.

#include "kernel/bs3_surface.h"

class ENTITY;
class FACE;
class spline;

// Null unless the entity has exactly one face.
FACE* singleFaceOf(const ENTITY* entity);

// Null unless that face lies on a spline. Asking for update drops what was derived from the body's shape.
const spline* singleSplineFaceSurface(const ENTITY* entity);
spline* singleSplineFaceSurfaceForUpdate(ENTITY* entity);
bs3_surface singleFaceBs3Surface(const ENTITY* entity);
