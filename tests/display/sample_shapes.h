#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/math.h"
#include "support/solids.h"

// The same geometry, whose body now carries the transform instead of having it in its points and surfaces.
Geometry placed(Geometry geometry, const SPAtransf& transform);

// The stored samples, and solids with poles, seams, splines, holes and transforms in awkward places.
std::vector<std::pair<std::string, Geometry>> sampleShapes();

// `side` holes each way, of radius 1 and 4 apart, through a plate 2 thick.
Geometry perforatedPlate(int side);
