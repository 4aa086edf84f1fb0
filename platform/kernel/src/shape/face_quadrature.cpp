#include "shape/face_quadrature.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <vector>

#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <math.hxx>
#include <math_Vector.hxx>

#include "geometry/search.h"
#include "kernel/math.h"
#include "shape/knot_patches.h"

// By Green's theorem the integral of f over a face is that of F dv round its boundary, where F is f integrated along u.
namespace kernel {
namespace {

// Ascending parameters, both ends among them, between which an integrand is smooth and varies little.
using Cuts = std::vector<double>;

constexpr int kCurvedPieces = 24;

// Divides the spans until none is wider than `widest`.
Cuts refined(const Cuts& ends, double widest) {
  Cuts cuts = {ends.front()};
  for (size_t i = 1; i < ends.size(); ++i) {
    const double pieces = std::max(1.0, std::ceil((ends[i] - ends[i - 1]) / widest - 1e-6));
    for (int k = 1; k <= pieces; ++k) cuts.push_back(std::lerp(ends[i - 1], ends[i], k / pieces));
  }
  return cuts;
}

Cuts smoothSpansOf(const BRepAdaptor_Surface& surface, bool alongU) {
  if (surface.GetType() == GeomAbs_BSplineSurface) return knotsWithin(surface, alongU);
  TColStd_Array1OfReal ends(1, (alongU ? surface.NbUIntervals(GeomAbs_CN) : surface.NbVIntervals(GeomAbs_CN)) + 1);
  alongU ? surface.UIntervals(ends, GeomAbs_CN) : surface.VIntervals(ends, GeomAbs_CN);
  return {ends.begin(), ends.end()};
}

Cuts cutsOf(const BRepAdaptor_Surface& surface, bool alongU) {
  const Cuts ends = smoothSpansOf(surface, alongU);
  const GeomAbs_SurfaceType type = surface.GetType();
  const bool ruled = type == GeomAbs_Cylinder || type == GeomAbs_Cone || type == GeomAbs_SurfaceOfExtrusion;
  if (type == GeomAbs_Plane || (ruled && !alongU)) return {ends.front(), ends.back()};
  const bool angular = type <= GeomAbs_Torus || (type == GeomAbs_SurfaceOfRevolution && alongU);
  return refined(ends, angular ? std::numbers::pi / 4 : (ends.back() - ends.front()) / kCurvedPieces);
}

// Halves the spans until the curve's speed is about even in each. Weights far apart crowd a curve into a short stretch.
Cuts evened(const BRepAdaptor_Curve2d& curve, const Cuts& ends) {
  const double narrowest = 1e-9 * (ends.back() - ends.front());
  Cuts cuts = {ends.front()};
  for (Cuts ahead(ends.rbegin(), ends.rend() - 1); !ahead.empty();) {
    const double from = cuts.back(), to = ahead.back();
    const auto speedAt = [&](double share) { return curve.DN(std::lerp(from, to, share), 1).Magnitude(); };
    const auto [slowest, fastest] = std::minmax({speedAt(0.01), speedAt(0.99)});
    if (fastest > 2 * slowest && to - from > narrowest) {
      ahead.push_back((from + to) / 2);
    } else {
      cuts.push_back(to);
      ahead.pop_back();
    }
  }
  return cuts;
}

// Also cuts the curve wherever it passes from one piece of the surface to the next.
Cuts cutsOf(const BRepAdaptor_Curve2d& curve, const Cuts& uCuts, const Cuts& vCuts) {
  TColStd_Array1OfReal ends(1, curve.NbIntervals(GeomAbs_CN) + 1);
  curve.Intervals(ends, GeomAbs_CN);
  const double range = ends.Last() - ends.First();
  const bool straight =
      curve.GetType() == GeomAbs_Line || (curve.GetType() == GeomAbs_BSplineCurve && curve.Degree() == 1);
  const bool conic = curve.GetType() == GeomAbs_Circle || curve.GetType() == GeomAbs_Ellipse;
  Cuts own = refined({ends.begin(), ends.end()}, straight ? range
                                                 : conic  ? std::numbers::pi / 4
                                                          : range / kCurvedPieces);
  if (!straight && !conic) own = evened(curve, own);

  Cuts cuts = own;
  for (size_t i = 1; i < own.size(); ++i) {
    for (const auto& [axis, levels] : {std::pair(1, &uCuts), std::pair(2, &vCuts)}) {
      const double from = curve.Value(own[i - 1]).Coord(axis), to = curve.Value(own[i]).Coord(axis);
      const double margin = 1e-9 * (levels->back() - levels->front());
      for (auto level = std::ranges::upper_bound(*levels, std::min(from, to) + margin);
           level != levels->end() && *level < std::max(from, to) - margin; ++level) {
        const auto above = [&, axis = axis](double t) { return curve.Value(t).Coord(axis) - *level; };
        cuts.push_back(findRoot(above, own[i - 1], from - *level, own[i], to - *level));
      }
    }
  }
  std::ranges::sort(cuts);
  return cuts;
}

class GaussRule {
 public:
  explicit GaussRule(int order) {
    math_Vector points(1, order), weights(1, order);
    math::GaussPoints(order, points);
    math::GaussWeights(order, weights);
    for (int i = 1; i <= order; ++i) nodes_.emplace_back((points(i) + 1) / 2, weights(i) / 2);
  }

  // Calls `visit` with each parameter and weight from the first cut up to `end`.
  template <class Visit>
  void upTo(const Cuts& cuts, double end, const Visit& visit) const {
    for (size_t i = 1; i < cuts.size() && (i == 1 || cuts[i - 1] < end); ++i) {
      const double from = cuts[i - 1], width = (i + 1 < cuts.size() ? std::min(cuts[i], end) : end) - from;
      if (width == 0) continue;
      for (const auto& [at, weight] : nodes_) visit(from + at * width, weight * width);
    }
  }

 private:
  std::vector<std::pair<double, double>> nodes_;
};

// Where a use of an edge starts and ends, in the face's parameters, and at which vertices.
struct Run {
  TopoDS_Vertex first, last;
  gp_Pnt2d start, end;
};

// Green's theorem holds for closed loops only. Where an edge's parameter curve ends a little short of the next one's
// start, within its vertex's tolerance, the step between them is integrated too: left out, it would count a strip
// that runs across the face from its first u, and in a thin body that is no small share of the volume.
class FaceRule {
 public:
  FaceRule(const TopoDS_Face& face, int order, const FaceSampler& visit)
      : forward_(TopoDS::Face(face.Oriented(TopAbs_FORWARD))),
        surface_(forward_),
        uCuts_(cutsOf(surface_, true)),
        vCuts_(cutsOf(surface_, false)),
        rule_(order),
        side_(face.Orientation() == TopAbs_REVERSED ? -1 : 1),
        visit_(visit) {}

  void run() {
    for (TopExp_Explorer wires(forward_, TopAbs_WIRE); wires.More(); wires.Next()) {
      std::vector<Run> runs;
      for (TopExp_Explorer edges(wires.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopAbs_Orientation orientation = edges.Current().Orientation();
        if (orientation == TopAbs_FORWARD || orientation == TopAbs_REVERSED)
          runs.push_back(alongEdge(TopoDS::Edge(edges.Current())));
      }
      closeGaps(runs);
    }
  }

 private:
  Run alongEdge(const TopoDS_Edge& use) {
    const bool reversed = use.Orientation() == TopAbs_REVERSED;
    const BRepAdaptor_Curve2d curve(use, forward_);
    const Cuts cuts = cutsOf(curve, uCuts_, vCuts_);
    rule_.upTo(cuts, cuts.back(), [&](double t, double along) {
      gp_Pnt2d place;
      gp_Vec2d heading;
      curve.D1(t, place, heading);
      across(place, heading.Y() * (reversed ? -along : along));
    });
    const gp_Pnt2d first = curve.Value(curve.FirstParameter()), last = curve.Value(curve.LastParameter());
    return {TopExp::FirstVertex(use, true), TopExp::LastVertex(use, true), reversed ? last : first,
            reversed ? first : last};
  }

  // Each run goes on with the nearest start of a run that leaves its last vertex.
  void closeGaps(const std::vector<Run>& runs) {
    using Leaving = std::pair<const TopoDS_TShape*, size_t>;  // a vertex, and a run that starts there
    std::vector<Leaving> starts;
    for (size_t i = 0; i < runs.size(); ++i) starts.emplace_back(runs[i].first.TShape().get(), i);
    std::ranges::sort(starts);
    std::vector<bool> taken(runs.size());
    for (const Run& run : runs) {
      const auto [low, high] = std::equal_range(starts.begin(), starts.end(), Leaving(run.last.TShape().get(), 0),
                                                [](const Leaving& a, const Leaving& b) { return a.first < b.first; });
      std::optional<size_t> next;
      for (auto leaving = low; leaving != high; ++leaving) {
        const size_t i = leaving->second;
        if (taken[i] || !runs[i].first.IsSame(run.last)) continue;
        if (!next || runs[i].start.SquareDistance(run.end) < runs[*next].start.SquareDistance(run.end)) next = i;
      }
      if (!next) continue;
      taken[*next] = true;
      closeGap(run.end, runs[*next].start, run.last);
    }
  }

  // A gap is short, so its middle stands for it. A step across a period is no gap: its middle lies far off.
  void closeGap(const gp_Pnt2d& from, const gp_Pnt2d& to, const TopoDS_Vertex& vertex) {
    const double dv = to.Y() - from.Y();
    if (std::abs(dv) <= kNegligibleGap * (vCuts_.back() - vCuts_.front())) return;
    const gp_Pnt2d middle((from.XY() + to.XY()) / 2);
    if (surface_.Value(middle.X(), middle.Y()).Distance(BRep_Tool::Pnt(vertex)) >
        kGapMargin * BRep_Tool::Tolerance(vertex))
      return;
    across(middle, dv);
  }

  // The points from the first u cut to the place, at its v, for a step of dv along the boundary.
  void across(const gp_Pnt2d& place, double dv) {
    if (std::abs(dv) <= 1e-16 * (vCuts_.back() - vCuts_.front())) return;
    rule_.upTo(uCuts_, place.X(), [&](double u, double du) {
      gp_Pnt point;
      gp_Vec alongU, alongV;
      surface_.D1(u, place.Y(), point, alongU, alongV);
      visit_(point.XYZ(), alongU.XYZ().Crossed(alongV.XYZ()) * side_, du * dv);
    });
  }

  static constexpr double kGapMargin = 2;
  // As a share of the face's v range: a step in v this short adds less than the rule's own error.
  static constexpr double kNegligibleGap = 1e-12;

  const TopoDS_Face forward_;
  const BRepAdaptor_Surface surface_;
  const Cuts uCuts_, vCuts_;
  const GaussRule rule_;
  const double side_;
  const FaceSampler& visit_;
};

}  // namespace

void sampleFace(const TopoDS_Face& face, int order, const FaceSampler& visit) { FaceRule(face, order, visit).run(); }

}  // namespace kernel
