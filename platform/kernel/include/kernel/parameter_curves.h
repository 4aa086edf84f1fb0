#pragma once

// Parameter curves on demand. They are in the (u, v) of the face's own surface, and have the coedge's parameters.
// On a closed surface those of one loop join up, so they may run out over the seam. Where an edge passes through a
// pole, its parameter curve runs along the pole's side in next to no time.

#include "kernel/topology.h"

// The coedge's own, or else a new one that it is not given. Raises GEOMETRY_DEGENERATE without a curve or a surface.
pcurve sg_pcurve_of_coedge(const COEDGE* coedge);

// Gives one to each coedge of a face that has a curve but no parameter curve.
void sg_add_pcurves_to_entity(ENTITY* entity);
