#pragma once

// A trimmed face takes a new spline by keeping its boundary in parameter space.

#include "kernel/topology.h"
#include "runtime/owned.h"

// Whether every edge is defined by a parameter curve on a spline. False for a face without loops.
bool allEdgesParIntCur(const FACE* face);

// A sheet, in world coordinates, of a copy of the face on a spline, with all its edges defined that way. Null for a
// face without loops, and on failure.
Owned<BODY> buildFaceWithPcurves(FACE* face);

// Gives the body's single spline face another surface; its edges, vertices, boxes and mesh follow. False leaves the
// body as it was.
bool refreshSplineFaceBounds(ENTITY* body, const bs3_surface& replacement);
