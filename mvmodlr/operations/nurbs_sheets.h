#pragma once

#include <optional>
#include <vector>

#include "kernel/topology.h"
#include "runtime/owned.h"

// A double-sided spline sheet of each face, in world coordinates, with the face's colour on itself and its edges.
// Throws eModelingFailure when a face has none.
std::vector<Owned<BODY>> splineSheetsOfFaces(BODY* body);

// The area of the body's single spline face as a share of that of its whole surface, roughly. Nothing when there is no
// such face, or either area vanishes.
std::optional<double> coveredShareOfSpline(BODY* body);
