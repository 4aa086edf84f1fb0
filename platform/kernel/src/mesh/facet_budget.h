#pragma once

#include "mesh/facet_gauge.h"

namespace kernel {

// The most facets that one request may make: about ten seconds of work and a few hundred megabytes.
inline constexpr double kMostFacets = 1e6;

// Whether a mesh of the shape that keeps the limits stays within that. A request no finer than the usual one always
// does.
bool isAffordable(const TopoDS_Shape& shape, const FacetLimits& limits);

// About how many facets a mesh of the shape will have that keeps the limits, each that the angle asks for on a face
// with an apex counting eight times. Halving leaves sides between half the limit and all of it.
double expectedFacets(const TopoDS_Shape& shape, const FacetLimits& limits);

}  // namespace kernel
