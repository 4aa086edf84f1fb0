#pragma once

#include <ostream>

#include "mv/db/modeler_geometry.h"

// One "key: value" line for each count and measure, summed over the bodies.
void printSummary(const MvArray<MvModelerGeometryPtr>& bodies, std::ostream& out);
