#pragma once

#include <functional>
#include <vector>

#include <Geom2d_BSplineCurve.hxx>

#include "kernel/curve.h"

namespace kernel {

// u for axis 0, v for axis 1.
inline double along(const gp_XY& uv, int axis) { return uv.Coord(axis + 1); }

// At least nine rising parameters, the ends among them, at which to follow a curve across a surface.
std::vector<double> trackingParams(const curve& path, const SPAinterval& range);
// Where the curve is less than smooth, with the ends of the range.
std::vector<double> smoothBreaks(const curve& path, const SPAinterval& range);

Handle(Geom2d_BSplineCurve) straightParameterCurve(const gp_XY& from, const gp_XY& to, const SPAinterval& range);

// A spline with the parameters of `path`, which is smooth between its breaks. Spans are halved until `fits` holds
// between spline and path.
Handle(Geom2d_BSplineCurve)
    fitParameterCurve(const std::function<gp_XY(double)>& path, const std::vector<double>& breaks,
                      const std::function<bool(const gp_XY&, const gp_XY&)>& fits);

}  // namespace kernel
