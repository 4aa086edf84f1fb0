#pragma once

#include <functional>
#include <vector>

#include <Geom2d_BSplineCurve.hxx>

#include "kernel/math.h"

namespace kernel {

Handle(Geom2d_BSplineCurve) straightParameterCurve(const gp_XY& from, const gp_XY& to, const SPAinterval& range);

// A spline with the parameters of `path`, which is smooth between its breaks. Spans are halved until `fits` holds
// between spline and path.
Handle(Geom2d_BSplineCurve)
    fitParameterCurve(const std::function<gp_XY(double)>& path, const std::vector<double>& breaks,
                      const std::function<bool(const gp_XY&, const gp_XY&)>& fits);

}  // namespace kernel
