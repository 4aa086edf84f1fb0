#pragma once

// Edges as curves of the host's geometry library, in the body's own space. A line runs with its edge; arcs and splines
// run with the edge's curve and keep its parameters.

#include <memory>

#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"

class EDGE;

// False for an edge without a curve.
bool edgeToNativeCurve(const EDGE* edge, std::unique_ptr<MvGeCurve3d>& curve);

// Each takes only an edge of its kind.
MvGeCircArc3d circularArcOf(const EDGE* edge);
MvGeEllipArc3d ellipticalArcOf(const EDGE* edge);
MvGeNurbCurve3d nurbCurveOf(const EDGE* edge);

// Whether a circular or elliptical edge goes once round.
bool isFullTurn(const EDGE* edge);
// Whether both ends have a vertex with a point.
bool hasEndPoints(const EDGE* edge);
