#pragma once

#include "kernel/topology.h"

// These work in place on sharp edges of one body, and run on along edges that continue them smoothly. Sizes are
// lengths in the world.

outcome api_blend_edges(const ENTITY_LIST& edges, double radius);

// An edge's left face is that of its forward coedge. Along a chain of edges the first one listed says what is left.
outcome api_chamfer_edges(const ENTITY_LIST& edges, double leftRange, double rightRange);
