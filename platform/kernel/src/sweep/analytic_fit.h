#pragma once

#include <optional>

#include <Geom_Curve.hxx>
#include <Geom_ElementarySurface.hxx>

#include "sweep/sampling.h"

// Finds the analytic curve or surface, if any, that a function traces.
namespace kernel::sweep {

struct CurveSpan {
  Handle(Geom_Curve) curve;
  double first = 0;
  double last = 1;

  gp_XYZ point(double fraction) const { return curve->Value(std::lerp(first, last, fraction)).XYZ(); }
};

// A line, circle or ellipse. With `samePace` its parameter must also grow in step with the function's.
std::optional<CurveSpan> recogniseCurve(const CurveFunction& curve, bool samePace, double tolerance);

// A plane, cylinder, cone, sphere or torus; else null.
Handle(Geom_ElementarySurface) recogniseSurface(const SurfaceFunction& surface, double tolerance);

}  // namespace kernel::sweep
