#pragma once

#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/math.h"

namespace kernel {

// What the faces enclose; negative when they face inwards.
double volumeOf(const TopoDS_Shape& shape);
double areaOf(const TopoDS_Shape& shape);
// Quick, and good to a few digits.
double roughVolumeOf(const TopoDS_Shape& shape);

GProp_GProps volumePropertiesOf(const TopoDS_Shape& shape);
GProp_GProps areaPropertiesOf(const TopoDS_Shape& shape);

// The relative accuracy that the measures aim for.
inline constexpr double kMeasuringAccuracy = 1e-9;

// A quick box that holds the shape but need not be tight.
SPAbox roughBoxOf(const TopoDS_Shape& shape);

}  // namespace kernel
