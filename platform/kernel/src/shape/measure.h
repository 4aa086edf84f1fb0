#pragma once

#include <TopoDS_Shape.hxx>

#include "kernel/math.h"

namespace kernel {

// What the faces enclose; negative when they face inwards.
double volumeOf(const TopoDS_Shape& shape);
double areaOf(const TopoDS_Shape& shape);

// A quick box that holds the shape but need not be tight.
SPAbox roughBoxOf(const TopoDS_Shape& shape);

}  // namespace kernel
