#pragma once

#include <vector>

#include <Geom2d_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include "shape/chart.h"

namespace kernel {

// A piece of a face's boundary, run so that the face lies to its left on the chart.
struct Run {
  TopoDS_Edge edge;
  SPAinterval range;
  Handle(Geom2d_Curve) parameterCurve;
  std::vector<gp_XY> polyline;  // empty on a plane
};

using Ring = std::vector<Run>;

TopoDS_Face layOutPlanarFace(const Handle(Geom_Surface) & plane, const std::vector<Ring>& rings);

// For rings that are closed in parameter space. Their polylines need hold only the ends, alike where runs meet.
TopoDS_Face layOutClosedRings(const Handle(Geom_Surface) & surface, const std::vector<Ring>& rings);

// The graph's rings are open on the chart wherever they cross a seam or touch a pole. This closes them along the
// chart's sides, with seam and pole edges, and gives the pieces that result. `vertices` are the face's own.
std::vector<TopoDS_Face> layOutCurvedFace(const Chart& chart, const std::vector<Ring>& rings,
                                          const std::vector<TopoDS_Vertex>& vertices);

// A bounded edge; a degenerate one for a null curve.
TopoDS_Edge makeEdge(const Handle(Geom_Curve) & curve, const SPAinterval& range, const TopoDS_Vertex& start,
                     const TopoDS_Vertex& end);
TopoDS_Vertex makeVertex(const gp_Pnt& point);

}  // namespace kernel
