#pragma once

#include "kernel/topology.h"

namespace kernel {

// Raises TOPOLOGY_BROKEN unless all that the entity owns is complete, points back to its owner, and forms rings
// that close.
void requireLinked(const ENTITY* top);

// Raises GEOMETRY_DEGENERATE for geometry that is not finite, is astronomically large or has no size, as it is or
// once it has been transformed.
void requireUsableGeometry(const ENTITY* top, const SPAtransf& after = {});

}  // namespace kernel
