#pragma once

#include "mv/db/modeler_geometry.h"

// A bearing flange: a plate with four bolt holes, and a bored, filleted and chamfered boss on it. Throws MvError when a
// step fails.
MvModelerGeometryPtr modelMachinePart();
