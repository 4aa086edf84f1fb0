#pragma once

// New edges that run the way of a curve of the host's geometry library; null when the kernel refuses.

#include "kernel/topology.h"
#include "mv/ge/curve.h"
#include "runtime/owned.h"

Owned<EDGE> lineEdge(const MvGePoint3d& start, const MvGePoint3d& end);
// For a circular or elliptical arc, a line segment or a NURBS curve; null for anything else.
Owned<EDGE> edgeFromGeCurve(const MvGeCurve3d& curve);
