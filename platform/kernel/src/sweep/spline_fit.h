#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>

#include "sweep/sampling.h"

// Splines that follow a function parameter for parameter. A shape that needs very many knots may stray by a
// few hundred times the tolerance, so the caller measures what it got.
namespace kernel::sweep {

Handle(Geom_BSplineCurve) fitCurve(const CurveFunction& curve, const Breaks& breaks, double tolerance);
Handle(Geom_BSplineSurface) fitSurface(const Patch& patch, double tolerance);

}  // namespace kernel::sweep
