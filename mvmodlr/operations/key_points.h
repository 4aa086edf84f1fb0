#pragma once

// The characteristic points of a body, appended in world space. eInvalidInput says that the body offers none.

#include "mv/db/modeler_types.h"
#include "mv/ge/arrays.h"
#include "mv/rx/status.h"

class BODY;
class ENTITY;

// Corners and the centres of arcs; for a solid without vertices, its centroid.
Mvad::ErrorStatus collectSolidKeyPoints(BODY* body, MvGePoint3dArray& points);
// The centres of whole circles and ellipses, and the ends of all other edges.
Mvad::ErrorStatus collectRegionKeyPoints(BODY* body, MvGePoint3dArray& points);
// Never fails: an entity without a box adds nothing.
Mvad::ErrorStatus collectBoxCentrePoint(ENTITY* entity, MvGePoint3dArray& points);
// One of the three, by the kind of the body.
Mvad::ErrorStatus collectBodyKeyPoints(BODY* body, MvGePoint3dArray& points);

// The points that a closed solid's edges do not show: the centre of a sphere or torus, and the apex of a cone.
// Finding none is no failure.
Mvad::ErrorStatus collectSolidSnapPoints(BODY* body, OsnapMode mode, MvGePoint3dArray& points);
