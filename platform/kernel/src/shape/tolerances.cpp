#include "shape/tolerances.h"

#include <algorithm>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>

#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Samples miss the very widest gap.
constexpr double kMargin = 1.5;
// Edges that miss their vertex may cross each other a little way off.
constexpr double kVertexMargin = 4;
// A multiple of the intervals that Open CASCADE's own check looks at.
constexpr int kIntervals = 66;

const BRep_Builder kBuilder{};

void cover(const TopoDS_Vertex& vertex, const gp_Pnt& point) {
  kBuilder.UpdateVertex(vertex, kVertexMargin * BRep_Tool::Pnt(vertex).Distance(point));
}

void coverEnds(const TopoDS_Edge& edge, const gp_Pnt& first, const gp_Pnt& last) {
  const TopoDS_Edge forward = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
  cover(TopExp::FirstVertex(forward), first);
  cover(TopExp::LastVertex(forward), last);
}

void fitToPlane(const TopoDS_Edge& edge, const gp_Pln& plane) {
  const BRepAdaptor_Curve path(edge);
  const int intervals = path.GetType() == GeomAbs_Line ? 1 : path.GetType() == GeomAbs_BSplineCurve ? kIntervals : 8;
  double gap = 0;
  for (int i = 0; i <= intervals; ++i) {
    const double param = std::lerp(path.FirstParameter(), path.LastParameter(), double(i) / intervals);
    gap = std::max(gap, plane.Distance(path.Value(param)));
  }
  kBuilder.UpdateEdge(edge, kMargin * gap);
}

void fitToSurface(const TopoDS_Edge& edge, const TopoDS_Face& face, const BRepAdaptor_Surface& surface) {
  const BRepAdaptor_Curve2d uv(edge, face);
  const auto onFace = [&](double param) { return surface.Value(uv.Value(param).X(), uv.Value(param).Y()); };
  coverEnds(edge, onFace(uv.FirstParameter()), onFace(uv.LastParameter()));
  if (BRep_Tool::Degenerated(edge)) return;
  const BRepAdaptor_Curve path(edge);
  const int intervals = uv.GetType() == GeomAbs_Line && path.GetType() != GeomAbs_BSplineCurve ? 11 : kIntervals;
  double gap = 0;
  for (int i = 0; i <= intervals; ++i) {
    const double param = std::lerp(path.FirstParameter(), path.LastParameter(), double(i) / intervals);
    gap = std::max(gap, onFace(param).Distance(path.Value(param)));
  }
  kBuilder.UpdateEdge(edge, kMargin * gap);
}

}  // namespace

void fitTolerances(const TopoDS_Shape& shape) {
  for (const TopoDS_Face& face : facesOf(shape)) {
    const BRepAdaptor_Surface surface(face, false);
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
      surface.GetType() == GeomAbs_Plane ? fitToPlane(edge, surface.Plane()) : fitToSurface(edge, face, surface);
    }
  }
  for (const TopoDS_Edge& edge : edgesOf(shape)) {
    for (const TopoDS_Vertex& vertex : verticesOf(edge)) kBuilder.UpdateVertex(vertex, BRep_Tool::Tolerance(edge));
    if (BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve path(edge);
    coverEnds(edge, path.Value(path.FirstParameter()), path.Value(path.LastParameter()));
  }
}

}  // namespace kernel
