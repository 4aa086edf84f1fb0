#pragma once

#include "kernel/faceter.h"
#include "mesh/facet_gauge.h"

namespace kernel {

// Appends the face's triangulation, refined inside its boundary until it keeps the limits. False when it has none.
bool appendFacets(const TopoDS_Face& meshed, const FacetLimits& limits, LINKED_MESH& mesh);

}  // namespace kernel
