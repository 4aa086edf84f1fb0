#pragma once

#include <functional>

#include "kernel/topology.h"
#include "sweep/sampling.h"

// The splines that edits need where no analytic geometry will do.
namespace kernel::edit {

// The surface of a spline or conical face with each point moved along the face's normal, which the result has too.
// Refuses one that folds over.
spline displacedSurface(const FACE* face, const std::function<double(const SPAposition&)>& distanceAt);

// Continued along its tangents at each side that is neither a seam nor a pole.
spline extendedSurface(const spline& source, double length);

// The knots of the edge's curve, as fractions of its stretch.
sweep::Breaks breaksOf(const EDGE* edge);

// How closely fitted geometry follows the truth in a body of that size.
double fittingTolerance(double size);

}  // namespace kernel::edit
