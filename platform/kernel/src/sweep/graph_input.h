#pragma once

#include <vector>

#include "kernel/law.h"
#include "kernel/topology.h"
#include "sweep/path.h"
#include "sweep/profile.h"

// What sweeps and skins take from the entity graph, in world coordinates.
namespace kernel::sweep {

// The edges of an edge, a loop, a wire or a wire body, which must follow one another. A lone vertex gives no segments.
Chain chainOf(const ENTITY* entity);

Profile profileOf(const BODY* body);

// There is one rail for each edge, or none.
Path pathOf(const ENTITY* entity, const std::vector<law_ptr>& rails = {});

}  // namespace kernel::sweep
