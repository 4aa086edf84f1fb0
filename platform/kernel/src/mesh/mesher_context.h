#pragma once

#include <IMeshTools_Context.hxx>

#include "mesh/facet_gauge.h"

namespace kernel {

// Makes Open CASCADE's mesher cut every edge finely enough for the faces on all its sides. Each face can then be
// refined on its own, and the meshes still fit together.
Handle(IMeshTools_Context) mesherContext(const FacetLimits& limits);

}  // namespace kernel
