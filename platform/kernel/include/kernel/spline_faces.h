#pragma once

#include <memory>

#include "kernel/topology.h"

// A single-sided face without an owner over the whole surface, with its normal. Its edges are the surface's borders
// and its coedges have parameter curves. Borders that meet are one edge, and one that is a point is none.
outcome api_make_face_from_surface(const spline& source, FACE*& face);

// That patch as a spline with the same normal and, within the tolerance, the same parameters; 0 asks for the closest.
outcome api_make_approx_surface(const surface& source, double tolerance, const SPApar_box& range,
                                std::unique_ptr<spline>& approximation);
