#pragma once

#include <optional>

#include <Geom_BSplineCurve.hxx>

#include "geometry/polyline.h"

namespace kernel {

// Whether the spline runs back over itself somewhere: its direction turns round between two close points. A curve
// along which two surfaces meet never does, but one fitted through points that were found one by one may.
bool doublesBack(const Geom_BSplineCurve& path);

// The spline from its start to its end without the stretches that it runs over more than once: through points of it,
// each ahead of those before it. Nothing where the end is not ahead of all the rest.
std::optional<Polyline> advancingLine(const Geom_BSplineCurve& path);

}  // namespace kernel
