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

// Open CASCADE merges points, traces curves and gives faces up at fixed distances, however small a shape is. A shape
// less than this across is worked on at a larger size.
inline constexpr double kSmallestWorkedOn = 0.5;

// The power of two, so that scaling by it is exact, that brings a shape of this size to kSmallestWorkedOn or more: 1
// for a shape that is large enough or has no size.
double enlargementFor(double size);

}  // namespace kernel
