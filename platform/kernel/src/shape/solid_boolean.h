#pragma once

#include <BRepAlgoAPI_BooleanOperation.hxx>

#include "kernel/booleans.h"
#include "shape/adopt.h"

namespace kernel {

// Runs the operation on two shapes of any dimension, leaving them as they are.
void runBoolean(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank, const TopoDS_Shape& tool,
                BOOL_TYPE operation);

// The boolean of two solids. Where they are tangent, Open CASCADE can answer a valid solid that is not the result;
// its volume gives that away, and raises BOOLEAN_FAILED.
Modelled combinedSolids(const TopoDS_Shape& blank, const TopoDS_Shape& tool, BOOL_TYPE operation);

}  // namespace kernel
