#pragma once

#include "kernel/topology.h"

// A new body, in world coordinates, of the entity's shape with splines for all its surfaces and curves. Closed
// surfaces gain a seam edge. The attributes stay behind.
outcome api_convert_to_spline(ENTITY* entity, BODY*& converted);
