#pragma once

#include "kernel/faceter.h"
#include "mesh/edge_polygons.h"
#include "mesh/facet_budget.h"

namespace kernel {

// Appends the face's triangulation with the whole polygons of its edges, refined inside its boundary until it keeps the
// limits, and counts its facets in the tally. Refining stops once they pass it, and nothing is appended. False when the
// face has no triangulation.
bool appendFacets(const TopoDS_Face& meshed, const FacetLimits& limits, const EdgePolygons& polygons, FacetTally& tally,
                  LINKED_MESH& mesh);

}  // namespace kernel
