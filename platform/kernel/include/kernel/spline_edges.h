#pragma once

#include "kernel/topology.h"

// A new edge of the same shape and direction, in the same space, that is the whole of an intcurve and runs with it.
outcome api_edge_to_spline(const EDGE* edge, EDGE*& spline_edge);
