#pragma once

#include "kernel/bs3_surface.h"
#include "kernel/bs_curve.h"
#include "storage/value_cursor.h"

// The `nubs` and `nurbs` data inside the subtypes of spline geometry.
namespace kernel {

bool atSpline(const ValueCursor& values);
bool atSplineSurface(const ValueCursor& values);

bs3_curve readBs3Curve(ValueCursor& values);
// Moved by the offset.
bs2_curve readBs2Curve(ValueCursor& values, const SPApar_vec& offset = {});
bs3_surface readBs3Surface(ValueCursor& values);

}  // namespace kernel
