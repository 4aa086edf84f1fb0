#pragma once

#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <gp_XYZ.hxx>

namespace kernel {

// Whether the spline runs back over itself somewhere: its direction turns round between two close points. A curve
// along which two surfaces meet never does, but one fitted through points that were found one by one may.
bool doublesBack(const Geom_BSplineCurve& path);

// `count` points along the spline from its start to its end, evenly spaced, that leave out the stretches it runs over
// more than once: each lies ahead of those before it. Empty where the end is not ahead of all the rest.
std::vector<gp_XYZ> advancingPoints(const Geom_BSplineCurve& path, int count);

}  // namespace kernel
