#pragma once

#include <IMeshTools_Context.hxx>

#include "mesh/facet_budget.h"

namespace kernel {

// Makes Open CASCADE's mesher cut every edge finely enough for the faces on all its sides. Each face can then be
// refined on its own, and the meshes still fit together. The mesher gives up once the chords need more facets than the
// tally has left.
Handle(IMeshTools_Context) mesherContext(const FacetLimits& limits, FacetTally& tally);

}  // namespace kernel
