#pragma once

#include <algorithm>

#include <Precision.hxx>
#include <TopTools_ListOfShape.hxx>

#include "kernel/tolerance.h"
#include "shape/deadline.h"

namespace kernel {

// Runs one of Open CASCADE's boolean algorithms on two twins' shapes, leaving them as they are.
template <class Algorithm>
void runOnOperands(Algorithm& algorithm, const TopoDS_Shape& object, const TopoDS_Shape& tool) {
  TopTools_ListOfShape objects, tools;
  objects.Append(object);
  tools.Append(tool);
  algorithm.SetArguments(objects);
  algorithm.SetTools(tools);
  algorithm.SetNonDestructive(true);
  algorithm.SetCheckInverted(false);
  algorithm.SetFuzzyValue(std::max(SPAresabs, Precision::Confusion()));
  Deadline deadline(OperationTime::startRun());
  algorithm.Build(deadline.Start());
  deadline.requireMet();
  require(algorithm.IsDone() && !algorithm.HasErrors(), BOOLEAN_FAILED, "the bodies cannot be intersected");
}

}  // namespace kernel
