#pragma once

#include "kernel/topology.h"

// A new body, in world coordinates, of the entity's shape with splines for all its surfaces and curves. An analytic
// face gets a patch that just holds it, with du x dv along its normal; one that closes on itself gains a seam edge.
// A body's attributes come along, those of any other entity stay behind.
outcome api_convert_to_spline(ENTITY* entity, BODY*& converted);
