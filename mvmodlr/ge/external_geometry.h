#pragma once

// Curves and surfaces for the host. Each is in world coordinates and owns a copy of what it was made from, so it
// outlives the body and may be changed.

#include <memory>

#include "kernel/topology.h"
#include "mv/ge/external_curve.h"
#include "mv/ge/external_surface.h"

// With the direction and the parameters of the edge's curve.
std::unique_ptr<MvGeExternalCurve3d> externalCurveOf(EDGE* edge);
// With those of the edge itself.
std::unique_ptr<MvGeExternalCurve3d> externalCurveAlong(EDGE* edge);
// The native form of `externalCurveOf`. Null for an edge without a curve.
std::unique_ptr<MvGeCurve3d> edgeCurveToNativeCurve(EDGE* edge);

std::unique_ptr<MvGeExternalCurve2d> externalCurveOf(const pcurve& parameterCurve);
// The coedge's own, or else one made for it; without a spline on failure. It runs the way that the loop runs in the
// world, which a mirror reverses. The body is left alone.
pcurve parameterCurveOf(const COEDGE* coedge);

// A spline gets du x dv as its normal, like its NURBS form.
std::unique_ptr<MvGeExternalBoundedSurface> externalSurfaceOf(FACE* face);
// The same, but a cone or cylinder is the host's own, once round and as high as the face. Null without a surface.
std::unique_ptr<MvGeExternalBoundedSurface> hostSurfaceOf(FACE* face);
