#pragma once

#include <TopoDS_Shape.hxx>

namespace kernel {

// Raises API_INVALID_RESULT unless `result` is a shape, its faces are valid, its solids are closed and the right way
// out, and its tolerances are small for its size. What it shares with `input` is taken to be sound.
void requireSound(const TopoDS_Shape& result, const TopoDS_Shape& input = {});

// The largest gap between the vertices, edges and faces of a shape of this size that still counts as sound.
double loosestTolerance(const TopoDS_Shape& shape);

}  // namespace kernel
