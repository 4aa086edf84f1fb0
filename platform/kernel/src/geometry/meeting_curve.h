#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>

#include "kernel/surface.h"

namespace kernel {

// The curve along which two surfaces meet, near `path` and with its parameters over `range`, for a meeting that was
// traced only loosely. Null where the surfaces meet at too narrow an angle to tell where, or farther than `reach`
// from the path.
Handle(Geom_BSplineCurve) meetingCurveNear(const Handle(Geom_Curve) & path, const SPAinterval& range,
                                           const surface& one, const surface& other, double reach);

}  // namespace kernel
