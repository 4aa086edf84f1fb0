#pragma once

// Measures of bounded curves, alone and together.

#include <optional>
#include <span>
#include <vector>

#include "kernel/bounded_curve.h"
#include "kernel/surface.h"

namespace kernel {

using Stretches = std::vector<bounded_curve>;

inline std::vector<double> samplesOf(const bounded_curve& stretch) {
  return stretch.get_curve().sample_params(stretch.param_range());
}

inline SPAposition pointAlong(const bounded_curve& stretch, double fraction) {
  return stretch.get_curve().eval_position(stretch.param_range().interpolate(fraction));
}

std::vector<SPAbox> boxesOf(std::span<const bounded_curve> stretches);

// The tolerance, or the coarser one that doubles allow at that distance from the origin.
double toleranceAt(const SPAposition& point, double tolerance);

// The pieces between the parameters, which may come in any order. No piece is shorter than the tolerance.
Stretches cutAt(const bounded_curve& stretch, std::vector<double> params, double tolerance);

// The area that the line from the apex sweeps, along the normal about which it turns. Over a ring the sum is the
// enclosed area, wherever the apex is.
SPAvector sweptArea(const bounded_curve& stretch, const SPAposition& apex);

// The angle through which the stretch turns about a point of its plane that is not on it.
double sweptAngle(const bounded_curve& stretch, const SPAposition& point, const SPAunit_vector& normal);

struct PlaneFit {
  enum Kind { kStraight, kFlat, kTwisted };

  Kind kind = kStraight;
  plane flat;  // through the centroid, with the stretches counter-clockwise
};
PlaneFit fitPlane(std::span<const bounded_curve> stretches, double tolerance);

}  // namespace kernel
