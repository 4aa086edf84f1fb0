#include "shape/tolerances.h"

#include <algorithm>
#include <unordered_map>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <Geom2dInt_GInter.hxx>

#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Samples miss the very widest gap.
constexpr double kMargin = 1.5;
// Edges that miss their vertex may cross each other a little way off.
constexpr double kVertexMargin = 4;
// A multiple of the intervals that Open CASCADE's own check looks at.
constexpr int kIntervals = 66;
// How far from their vertex two edges that leave it together may cross and still meet there: a hundred times Open
// CASCADE's least distance, by which edges that part at a wider angle than a cusp's have parted.
constexpr double kGrazeReach = 1e-5;
constexpr int kDeepestHalving = 50;
constexpr double kCrossingTolerance = 1e-10;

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

// An edge of a face, as the face uses it, at the vertex where its curve starts or ends.
struct EdgeEnd {
  TopoDS_Edge edge;
  bool atStart;
};

struct Meeting {
  TopoDS_Vertex vertex;
  std::vector<EdgeEnd> ends;
};

std::vector<Meeting> meetingsOf(const TopoDS_Face& face) {
  std::vector<Meeting> meetings;
  std::unordered_map<const TopoDS_TShape*, size_t> indices;
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    for (const bool atStart : {true, false}) {
      const TopoDS_Vertex vertex = atStart ? TopExp::FirstVertex(edge) : TopExp::LastVertex(edge);
      const auto [index, isNew] = indices.try_emplace(vertex.TShape().get(), meetings.size());
      if (isNew) meetings.push_back({vertex, {}});
      meetings[index->second].ends.push_back({edge, atStart});
    }
  }
  return meetings;
}

// The stretch of an edge's parameter curve from a vertex out to about as far as a graze reaches.
class Stretch {
 public:
  Stretch(const EdgeEnd& end, const TopoDS_Face& face, const BRepAdaptor_Surface& surface)
      : edge_(end.edge), uv_(end.edge, face) {
    const double from = end.atStart ? uv_.FirstParameter() : uv_.LastParameter();
    const double to = end.atStart ? uv_.LastParameter() : uv_.FirstParameter();
    const gp_Pnt vertex = pointAt(surface, from);
    farEnd_ = pointAt(surface, to);
    double share = 1;
    for (int halving = 0; halving < kDeepestHalving; ++halving, share /= 2) {
      if (pointAt(surface, std::lerp(from, to, share / 2)).Distance(vertex) <= kGrazeReach) break;
    }
    const auto [low, high] = std::minmax({from, std::lerp(from, to, share)});
    domain_.SetValues(uv_.Value(low), low, kCrossingTolerance, uv_.Value(high), high, kCrossingTolerance);
  }

  const TopoDS_Edge& edge() const { return edge_; }
  const gp_Pnt& farEnd() const { return farEnd_; }

  // Where it crosses another stretch, on the surface.
  std::vector<gp_Pnt> crossings(const Stretch& other, const BRepAdaptor_Surface& surface) const {
    const Geom2dInt_GInter found(uv_, domain_, other.uv_, other.domain_, kCrossingTolerance, kCrossingTolerance);
    std::vector<gp_Pnt> points;
    if (!found.IsDone()) return points;
    const auto add = [&](const IntRes2d_IntersectionPoint& point) {
      points.push_back(surface.Value(point.Value().X(), point.Value().Y()));
    };
    for (int i = 1; i <= found.NbPoints(); ++i) add(found.Point(i));
    for (int i = 1; i <= found.NbSegments(); ++i) {
      const IntRes2d_IntersectionSegment& overlap = found.Segment(i);
      if (overlap.HasFirstPoint()) add(overlap.FirstPoint());
      if (overlap.HasLastPoint()) add(overlap.LastPoint());
    }
    return points;
  }

 private:
  gp_Pnt pointAt(const BRepAdaptor_Surface& surface, double param) const {
    const gp_Pnt2d uv = uv_.Value(param);
    return surface.Value(uv.X(), uv.Y());
  }

  TopoDS_Edge edge_;
  BRepAdaptor_Curve2d uv_;
  IntRes2d_Domain domain_;
  gp_Pnt farEnd_;
};

// How far from the vertex two of its edges cross, within reach; 0 if they do not. Where two short edges meet again
// at their other ends, that crossing belongs to the other vertex.
double graze(const Stretch& a, const Stretch& b, const BRepAdaptor_Surface& surface, const gp_Pnt& vertex) {
  double farthest = 0;
  for (const gp_Pnt& crossing : a.crossings(b, surface)) {
    const double distance = crossing.Distance(vertex);
    const bool isNearer = std::min(crossing.Distance(a.farEnd()), crossing.Distance(b.farEnd())) < distance;
    if (distance <= kGrazeReach && !isNearer) farthest = std::max(farthest, distance);
  }
  return farthest;
}

// Two edges that leave a vertex almost together, within their tolerances of each other, may cross a little way off.
// Open CASCADE's check takes that for a wire that meets itself, unless the vertex reaches the crossing.
void coverGrazes(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face, false);
  for (const auto& [vertex, ends] : meetingsOf(face)) {
    if (BRep_Tool::Tolerance(vertex) >= kGrazeReach) continue;
    std::vector<Stretch> stretches;
    for (const EdgeEnd& end : ends) stretches.emplace_back(end, face, surface);
    double farthest = 0;
    for (size_t a = 0; a < stretches.size(); ++a) {
      for (size_t b = a + 1; b < stretches.size(); ++b) {
        if (stretches[a].edge().IsSame(stretches[b].edge())) continue;
        farthest = std::max(farthest, graze(stretches[a], stretches[b], surface, BRep_Tool::Pnt(vertex)));
      }
    }
    kBuilder.UpdateVertex(vertex, kMargin * farthest);
  }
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
  for (const TopoDS_Face& face : facesOf(shape)) coverGrazes(face);
}

}  // namespace kernel
