#pragma once

#include <IMeshTools_Context.hxx>

#include "mesh/edge_polygons.h"
#include "mesh/facet_budget.h"

namespace kernel {

// Makes Open CASCADE's mesher cut every edge finely enough for the faces on all its sides. Each face can then be
// refined on its own, and the meshes still fit together. The mesher gives up once the chords need more facets than the
// tally has left. Where an edge's polygon is much finer than the usual one, the mesher gets part of it, and the whole
// goes into `polygons`.
Handle(IMeshTools_Context) mesherContext(const FacetLimits& limits, FacetTally& tally, EdgePolygons& polygons);

}  // namespace kernel
