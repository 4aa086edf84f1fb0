#pragma once

// Finds the analytic curve or surface that a general one has the shape of.

#include <memory>
#include <span>

#include "kernel/curve.h"

namespace kernel {

// How far sampled points may be from the analytic geometry that replaces them: little beside their extent, and
// never so much that a vertex would leave its edge.
double recognitionTolerance(std::span<const SPAposition> points);

// The line, circle or ellipse along which the points advance, in their direction; null if there is none.
std::unique_ptr<curve> recogniseCurve(std::span<const SPAposition> points);

// The ellipse centre + a cos t + b sin t, for any two conjugate radii.
ellipse ellipseFromRadii(const SPAposition& centre, const SPAvector& a, const SPAvector& b);

}  // namespace kernel
