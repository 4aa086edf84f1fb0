#pragma once

#include <TopoDS_Shape.hxx>

namespace kernel {

// Raises API_INVALID_RESULT unless `result` is a shape, its faces are valid, its solids are closed and the right way
// out, and its tolerances are small for its size. What it shares with `input` is taken to be sound.
void requireSound(const TopoDS_Shape& result, const TopoDS_Shape& input = {});

// The widest gap that the shape allows between its vertices, edges and faces.
double loosestToleranceOf(const TopoDS_Shape& shape);

// Raises API_INVALID_RESULT when the gaps between the shape's vertices, edges and faces are large for its size.
void requireTight(const TopoDS_Shape& shape);

}  // namespace kernel
