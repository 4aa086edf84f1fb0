#pragma once

#include <vector>

#include "mv/ge/arrays.h"

// Where parts of a solid touch along a side, four polygons use it. Each part gets its own copies of the vertices
// there, paired by the way round the side that the solid fills, so that every side is used once in each direction.
// `faceOfPolygon` tells which face of the solid each polygon came from.
void separateTouchingParts(std::vector<MvGePoint3d>& points, MvIntArray& faceList,
                           const std::vector<int>& faceOfPolygon);
