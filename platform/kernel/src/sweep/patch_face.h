#pragma once

#include <array>

#include <Geom_ElementarySurface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include "sweep/sampling.h"

namespace kernel::sweep {

// The sides of a patch, counter-clockwise from its first section.
enum Side { kFirstSection, kLastRail, kLastSection, kFirstRail };
inline constexpr std::array<Side, 4> kSides = {kFirstSection, kLastRail, kLastSection, kFirstRail};

// Each runs counter-clockwise.
CurveFunction sideOf(const Patch& patch, Side side);
Breaks breaksOf(const Patch& patch, Side side);

// The analytic surface that a patch lies on and covers no more than once, or null.
Handle(Geom_ElementarySurface) analyticSurfaceOf(const Patch& patch, double tolerance);

// The face of a patch, on an analytic surface or else on a spline. The edges run counter-clockwise; one that stands
// twice is a seam, and a degenerate one a pole. They get their parameter curves and the tolerances that they need.
TopoDS_Face faceOf(const Patch& patch, const Handle(Geom_ElementarySurface) & analytic,
                   const std::array<TopoDS_Edge, 4>& edges, double tolerance);

// The planar face inside loops of edges, the outline first, which runs counter-clockwise about the face's normal.
TopoDS_Face planarFaceOf(const std::vector<std::vector<TopoDS_Edge>>& loops);

}  // namespace kernel::sweep
