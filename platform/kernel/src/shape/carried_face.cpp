/*
 * Lays a face's boundary on another spline surface by keeping its curves in parameter space and
 * computing their images in space anew. `run` makes a path for each use, joins corners that meet,
 * makes vertices, then edges, and lays out the rings. The steps must keep this order, since they
 * read vectors filled by earlier ones and indexed by use number. The history collects what became
 * of the old vertices, edges and face.
 */
#include "shape/carried_face.h"

#include <cmath>
#include <vector>

#include "geometry/disjoint_sets.h"
#include "geometry/occt_geometry.h"
#include "runtime/errors.h"
#include "shape/carriers.h"
#include "shape/face_layout.h"
#include "shape/sub_shapes.h"
#include "shape/survey.h"
#include "shape/tolerances.h"

namespace kernel {
namespace {

// As shares of a parameter's range.
constexpr double kSamePlace = 1e-3;
// On a range of length 10, a boundary may stray 0.01 past either end.
constexpr double kOverhang = 1e-3;

// Every use of an edge is carried over on its own, those of seams and poles too. Uses then share a vertex or an edge
// if they did before and still meet.
class Carrier {
 public:
  // Surveyed as if forward; `run` gives the face's own orientation back at the end.
  Carrier(const TopoDS_Face& face, const bs3_surface& target)
      : face_(face), target_(target), survey_(face.Oriented(TopAbs_FORWARD), {}, {}), corners_(survey_.uses.size()) {}

  Modelled run() {
    for (const Survey::Use& use : survey_.uses) paths_.push_back(pathOf(use));
    joinCorners();
    makeVertices();
    for (int use = 0; use < std::ssize(paths_); ++use) runs_.push_back(runOf(use));
    const TopoDS_Shape carried = layOutClosedRings(toOcct(target_), rings()).Oriented(face_.Orientation());
    fitTolerances(carried);
    history_->AddModified(face_, carried);
    return {carried, historyOf(history_)};
  }

 private:
  // With the direction and parameters of its edge.
  struct Path {
    pcurve uv;
    bool isPoint = false;

    SPApar_pos at(double share) const { return uv.eval_position(uv.param_range().interpolate(share)); }
  };

  SPAposition positionAt(const SPApar_pos& uv) const { return bs3_surface_eval(target_, uv).position; }

  Path pathOf(const Survey::Use& use) const {
    constexpr int kIntervals = 32;
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) source =
        BRep_Tool::CurveOnSurface(survey_.shapeOf(use), survey_.faces[0].shape, first, last);
    Path path{pcurve(adoptParameterCurve(source, first, last))};
    SPAbox reach;
    // The 33 samples serve two ends: each must lie on the target, and a path whose images all fit
    // within the merging tolerance counts as a point, as at a pole.
    for (int i = 0; i <= kIntervals; ++i) {
      const SPApar_pos uv = path.at(double(i) / kIntervals);
      const bs_surface_data& data = bs3_surface_to_array(target_);
      require(holds(data.u, uv.u) && holds(data.v, uv.v), API_BAD_ARGUMENT, "the boundary leaves the spline");
      reach |= positionAt(uv);
    }
    path.isPoint = reach.diagonal() < mergingTolerance();
    return path;
  }

  static bool holds(const bs_basis& basis, double param) {
    return basis.range().contains(param, kOverhang * basis.range().length());
  }

  bool isOnePlace(const SPApar_pos& a, const SPApar_pos& b) const {
    // In a direction that is not open, the two ends of the range are one place: with length 10,
    // parameters 0 and 10 are a share of 1 apart and agree. In an open direction they do not.
    const auto agree = [](const bs_basis& basis, double apart) {
      const double share = std::abs(apart) / basis.range().length();
      return share < kSamePlace || (basis.form != bs_open && share > 1 - kSamePlace);
    };
    const bs_surface_data& data = bs3_surface_to_array(target_);
    return agree(data.u, a.u - b.u) && agree(data.v, a.v - b.v);
  }

  // A corner goes by the use that starts there.
  SPApar_pos cornerAt(int use) const { return paths_[use].at(survey_.uses[use].reversed ? 1 : 0); }

  // Compares corners that left the same old vertex, so distinct vertices merge only through a path
  // shrunk to a point. A seam's vertex splits in two when the target is open across the seam.
  void joinCorners() {
    std::vector<std::vector<int>> leaving(survey_.vertices.size());
    for (int use = 0; use < std::ssize(paths_); ++use) {
      if (paths_[use].isPoint) corners_.join(use, survey_.uses[use].next);
      std::vector<int>& others = leaving[survey_.startOf(survey_.uses[use])];
      for (int other : others) {
        if (isOnePlace(cornerAt(use), cornerAt(other))) corners_.join(use, other);
      }
      others.push_back(use);
    }
  }

  void makeVertices() {
    for (int use = 0; use < std::ssize(paths_); ++use) {
      // Counts on `find` naming the lowest use of a group, whose vertex is then already in the
      // list.
      const int first = corners_.find(use);
      vertices_.push_back(first == use ? makeVertex(toOcct(positionAt(cornerAt(use)))) : vertices_[first]);
      history_->AddModified(survey_.vertices[survey_.startOf(survey_.uses[use])].shape, vertices_.back());
    }
  }

  TopoDS_Edge edgeOf(int number) {
    const Survey::Use& use = survey_.uses[number];
    const Survey::Edge& old = survey_.edges[use.edge];
    const Path& path = paths_[number];
    const int partner = old.uses.front();
    // The first use of an old edge makes a new one, and later uses share it if their middles meet.
    // A seam carried to a surface that is open there gets two edges.
    if (partner != number && !path.isPoint && isOnePlace(path.at(0.5), paths_[partner].at(0.5)))
      return runs_[partner].edge;

    Handle(Geom_Curve) image;
    if (!path.isPoint) image = toOcct(intcurve(par_int_cur{target_, path.uv.cur()}).cur());
    // The edge is made in its own direction, so for a reversed use the vertex where the next use
    // starts comes first.
    TopoDS_Edge edge = makeEdge(image, path.uv.param_range(), vertices_[use.reversed ? use.next : number],
                                vertices_[use.reversed ? number : use.next]);
    if (image) history_->AddModified(old.shape, edge);
    return edge;
  }

  Run runOf(int use) {
    const TopoDS_Shape edge = edgeOf(use).Oriented(survey_.uses[use].reversed ? TopAbs_REVERSED : TopAbs_FORWARD);
    const pcurve& uv = paths_[use].uv;
    // These ends follow the use, so for a reversed one they run against the curve.
    const std::vector ends{toOcct(cornerAt(use)).XY(), toOcct(cornerAt(survey_.uses[use].next)).XY()};
    return {TopoDS::Edge(edge), uv.param_range(), toOcct(uv.cur()), ends};
  }

  std::vector<Ring> rings() const {
    std::vector<Ring> all;
    std::vector<bool> taken(runs_.size());
    for (size_t first = 0; first < runs_.size(); ++first) {
      if (!taken[first]) all.emplace_back();
      // If `next` leads from 0 to 1 to 2 and back to 0, and from 3 to itself, the rings are 0, 1,
      // 2 and 3 alone; a use already taken starts none.
      for (size_t use = first; !taken[use]; use = survey_.uses[use].next) {
        taken[use] = true;
        all.back().push_back(runs_[use]);
      }
    }
    return all;
  }

  const TopoDS_Face& face_;
  const bs3_surface& target_;
  const Survey survey_;
  DisjointSets corners_;
  // One of each for every use.
  std::vector<Path> paths_;
  std::vector<TopoDS_Vertex> vertices_;
  std::vector<Run> runs_;
  Handle(BRepTools_History) history_ = new BRepTools_History;
};

}  // namespace

Modelled carriedOnto(const TopoDS_Face& face, const bs3_surface& target) { return Carrier(face, target).run(); }

}  // namespace kernel
