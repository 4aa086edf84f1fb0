#pragma once

#include <TopoDS_Shape.hxx>

namespace kernel {

// Widens the tolerances of edges and vertices to the gaps that the shape really has. It alters the shape.
void fitTolerances(const TopoDS_Shape& shape);

}  // namespace kernel
