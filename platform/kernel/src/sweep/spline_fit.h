#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>

#include "sweep/sampling.h"

// Splines that follow a function parameter for parameter. Knots are added until the tolerance is met or there are too
// many, so the caller measures what it got.
namespace kernel::sweep {

Handle(Geom_BSplineCurve) fitCurve(const CurveFunction& curve, const Breaks& breaks, double tolerance);
Handle(Geom_BSplineSurface) fitSurface(const Patch& patch, double tolerance);

}  // namespace kernel::sweep
