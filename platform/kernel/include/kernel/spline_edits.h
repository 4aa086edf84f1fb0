#pragma once

// The boundary of a spline face in the parameters of its surface.

#include "kernel/topology.h"

// The coedge's path on the spline of its face. It runs with the coedge, over the coedge's parameter range.
// One that passes through a pole has none.
outcome api_approx(const COEDGE* coedge, bs2_curve& path);

// Gives the only face of a body another spline. The boundary keeps its (u, v), which must lie on the new spline, so
// edges and vertices move with the surface; the edges become curves on it. A seam that opens, or a pole that spreads,
// gains an edge, and an edge that shrinks to a point is lost.
outcome api_replace_spline(FACE* face, const bs3_surface& replacement);
