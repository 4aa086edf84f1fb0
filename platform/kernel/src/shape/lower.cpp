/*
 * Builds Open CASCADE shapes for a topology tree and keeps them in a twin on its root, bound to
 * the entities they stand for. `Lowering` first lets the faces cut the edges, then makes vertices,
 * edges and faces in that order, since each step takes up shapes bound by the one before, and last
 * assembles the whole and fits its tolerances. `twinOf` hands out the stored twin or makes one,
 * and `tidyTwinOf` may replace it; `twistedTwinOf` stores nothing. Input is checked before
 * lowering and the result after it, so a failure leaves the root's twin as it was.
 */
#include <algorithm>
#include <unordered_set>

#include <BRepBuilderAPI_Copy.hxx>

#include "kernel/copy.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/assembly.h"
#include "shape/deadline.h"
#include "shape/face_layout.h"
#include "shape/seam.h"
#include "shape/sub_shapes.h"
#include "shape/tolerances.h"
#include "shape/twin.h"
#include "shape/validity.h"
#include "topology/links.h"

namespace kernel {
namespace {

// An edge is cut wherever it meets a pole or seam of any of its faces, so that all of them can share the pieces.
struct CutEdge {
  std::vector<double> cuts;  // on the curve, rising, with both ends
  LoweredCurve lowered;
  std::vector<TopoDS_Edge> pieces;  // along the curve
};

class Lowering {
 public:
  Lowering(TOPOLOGY* root, double twist) : root_(root), twist_(twist) {}

  std::shared_ptr<Twin> run() {
    const std::vector<FACE*> faces = entities_of<FACE>(root_);
    const std::vector<EDGE*> edges = entities_of<EDGE>(root_);
    for (const EDGE* edge : edges) {
      // Edges without geometry get no entry, so test for geometry before looking an edge up with
      // `at`.
      if (edge->geometry()) edges_[edge].cuts = {edge->curve_range().start_pt(), edge->curve_range().end_pt()};
    }
    // A face may cut an edge that an earlier face has already dealt with, so edges are lowered
    // after the last face has had its turn.
    for (const FACE* face : faces) {
      cutClosedEdgesAtSlits(face);
      if (!is_planar_face(face)) cutOpen(face, charts_.try_emplace(face, face, twist_).first->second);
    }
    for (VERTEX* vertex : entities_of<VERTEX>(root_)) twin_->bind(vertex, makeVertex(toOcct(vertex->position())));
    for (EDGE* edge : edges) lowerEdge(edge);
    // A body of a few hundred curved faces takes seconds.
    for (FACE* face : faces) {
      OperationTime::requireLeft();
      lowerFace(face);
    }
    twin_->setShape(assemble(root_, *twin_));
    fitTolerances(twin_->shape());
    return twin_;
  }

 private:
  // Keeps cuts rising and further apart than `tolerance` in length. Dividing by the speed turns
  // that length into a parameter step: 1e-7 at a speed of 10 gives 1e-8. A parameter outside the
  // edge's range is ignored, and one that is already a cut fails the distance test.
  void cutAt(const EDGE* edge, double param, double tolerance) {
    std::vector<double>& cuts = edges_.at(edge).cuts;
    const auto after = std::ranges::upper_bound(cuts, param);
    if (after == cuts.begin() || after == cuts.end()) return;
    const curve& path = edge->geometry()->equation();
    const double least = tolerance / path.eval_deriv(param).len();
    if (param - after[-1] > least && *after - param > least) cuts.insert(after, param);
  }

  // Open CASCADE's check takes a slit that ends at the vertex of a closed edge for a crossing of the two, so that edge
  // is cut in two. On a plane, a slit is an edge that the face uses twice; elsewhere it may be a seam.
  void cutClosedEdgesAtSlits(const FACE* face) {
    if (!is_planar_face(face)) return;
    std::unordered_map<const EDGE*, int> uses;
    for (const COEDGE* coedge : entities_of<COEDGE>(face)) ++uses[coedge->edge()];
    std::unordered_set<const VERTEX*> slitEnds;
    for (const auto& [edge, count] : uses) {
      if (count > 1) slitEnds.insert({edge->start(), edge->end()});
    }
    for (const auto& [edge, count] : uses) {
      // With both ends at one vertex, cuts {0, 6} become {0, 3, 6}, and neither half closes on
      // itself.
      if (edge->geometry() && edge->start() == edge->end() && slitEnds.contains(edge->start()))
        cutAt(edge, edge->curve_range().mid_pt(), Precision::Confusion());
    }
  }

  // One track for each stretch between neighbouring cuts, so three cuts give two tracks per
  // coedge. They reflect the cuts and the chart at the time of the call.
  std::vector<Track> tracksOf(const FACE* face, const Chart& chart) const {
    std::vector<Track> tracks;
    for (const COEDGE* coedge : entities_of<COEDGE>(face)) {
      if (!coedge->edge()->geometry()) continue;
      const std::vector<double>& cuts = edges_.at(coedge->edge()).cuts;
      for (size_t i = 1; i < cuts.size(); ++i) tracks.emplace_back(chart, coedge, SPAinterval(cuts[i - 1], cuts[i]));
    }
    return tracks;
  }

  // Poles go first, so that the tracks by which a seam is chosen already end there.
  void cutOpen(const FACE* face, Chart& chart) {
    for (const Chart::Pole& pole : chart.poles()) {
      for (const EDGE* edge : entities_of<EDGE>(face)) {
        if (!edge->geometry()) continue;
        const curve_foot foot = edge->geometry()->equation().closest_point(fromOcct(pole.point), edge->curve_range());
        // The foot is merely the nearest point on the edge, so it must itself count as a pole
        // before the edge is cut.
        if (chart.poleAt(toOcct(foot.position))) cutAt(edge, foot.param, chart.poleTolerance());
      }
    }
    for (int axis : {0, 1}) {
      if (chart.period(axis) == 0) continue;
      if (chart.canMoveSeams()) chart.moveSeam(axis, chooseSeam(chart, tracksOf(face, chart), axis, twist_));
      // Tracks are made afresh because the seam may have moved. The list is separate from the
      // cuts, so adding cuts inside the loop does not disturb it.
      for (const Track& track : tracksOf(face, chart)) {
        for (double param : track.seamCrossings(axis)) cutAt(track.coedge()->edge(), param, Precision::Confusion());
      }
    }
  }

  TopoDS_Vertex shapeOf(const VERTEX* vertex) const { return TopoDS::Vertex(twin_->piecesOf(vertex).front()); }

  void lowerEdge(EDGE* edge) {
    if (!edge->geometry()) return;
    const curve& path = edge->geometry()->equation();
    const bool forward = edge->sense() == FORWARD;
    auto& [cuts, lowered, pieces] = edges_.at(edge);
    require(cuts.front() < cuts.back(), GEOMETRY_DEGENERATE, "an edge has no length");
    lowered = lowerCurve(path);
    // Pieces are built along the curve, so for an edge that runs against it the first vertex is
    // the edge's end.
    TopoDS_Vertex from = shapeOf(forward ? edge->start() : edge->end());
    for (size_t i = 1; i < cuts.size(); ++i) {
      const TopoDS_Vertex to = i + 1 < cuts.size() ? makeVertex(toOcct(path.eval_position(cuts[i])))
                                                   : shapeOf(forward ? edge->end() : edge->start());
      pieces.push_back(makeEdge(lowered.curve, {lowered.parameter(cuts[i - 1]), lowered.parameter(cuts[i])}, from, to));
      // Neighbouring pieces share this very vertex, which is what connects them.
      from = to;
    }
    // Bound in the edge's direction: pieces A, B of an edge against its curve are bound as B
    // reversed, A reversed.
    for (size_t i = 0; i < pieces.size(); ++i) twin_->bind(edge, forward ? pieces[i] : pieces.rbegin()[i].Reversed());
  }

  // The coedge's pieces, in its direction.
  void addRuns(const COEDGE* coedge, const Chart* chart, Ring& ring) const {
    const auto& [cuts, lowered, pieces] = edges_.at(coedge->edge());
    const size_t first = ring.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
      Run& run = ring.emplace_back(Run{pieces[i], {lowered.parameter(cuts[i]), lowered.parameter(cuts[i + 1])}});
      if (!chart) continue;
      Track track(*chart, coedge, {cuts[i], cuts[i + 1]});
      track.bringIntoRange();
      run.parameterCurve = track.parameterCurve(lowered);
      for (const Track::Sample& sample : track.samples()) run.polyline.push_back(sample.uv);
    }
    // Turns round just the runs added here; those of earlier coedges are already in order.
    if (coedge->opposes_curve()) reverse(std::span(ring).subspan(first));
  }

  // Reverses the order of the runs and each run within it. The parameter curve stays, because Open
  // CASCADE keeps it along the edge's curve whatever the orientation.
  static void reverse(std::span<Run> runs) {
    std::ranges::reverse(runs);
    for (Run& run : runs) {
      run.edge.Reverse();
      std::ranges::reverse(run.polyline);
    }
  }

  std::vector<Ring> ringsOf(const FACE* face, const Chart* chart, bool reversed) const {
    std::vector<Ring> rings;
    for (const LOOP* loop : chain_from(face->loop())) {
      Ring ring;
      for (const COEDGE* coedge : loop->coedges()) {
        if (coedge->edge()->geometry()) addRuns(coedge, chart, ring);
      }
      if (reversed) reverse(ring);
      // A loop whose edges all lack geometry gives no ring.
      if (!ring.empty()) rings.push_back(std::move(ring));
    }
    return rings;
  }

  void lowerFace(FACE* face) {
    const auto bind = [&](const TopoDS_Shape& piece, bool reversed) {
      twin_->bind(face, reversed ? piece.Reversed() : piece);
    };
    if (is_planar_face(face)) {
      const LoweredSurface plane = lowerSurface(face->geometry()->equation(), SPAbox(SPAposition()));
      // Two reversals cancel: a plane that was reversed in lowering, under a face of reversed
      // sense, needs no turning.
      const bool reversed = plane.reversed != (face->sense() == REVERSED);
      // The rings are turned to suit the surface's own normal, and binding the face reversed turns
      // them back.
      return bind(layOutPlanarFace(plane.surface, ringsOf(face, nullptr, reversed)), reversed);
    }
    const Chart& chart = charts_.at(face);
    std::vector<TopoDS_Vertex> vertices;
    for (const VERTEX* vertex : entities_of<VERTEX>(face)) vertices.push_back(shapeOf(vertex));
    for (const EDGE* edge : entities_of<EDGE>(face)) {
      // Adds the vertices made at cuts. In pieces v0-v1, v1-v2, v2-v3 the first vertices are v0,
      // v1 and v2, and v3 belongs to the edge itself.
      for (const TopoDS_Shape& piece : twin_->piecesOf(edge))
        vertices.push_back(TopExp::FirstVertex(TopoDS::Edge(piece)));
    }
    for (const TopoDS_Face& piece : layOutCurvedFace(chart, ringsOf(face, &chart, chart.reversed()), vertices)) {
      bind(piece, chart.reversed());
    }
  }

  TOPOLOGY* root_;
  double twist_;
  std::shared_ptr<Twin> twin_ = std::make_shared<Twin>();
  std::unordered_map<const EDGE*, CutEdge> edges_;
  // Holds curved faces only; planar ones are laid out without a chart.
  std::unordered_map<const FACE*, Chart> charts_;
};

TOPOLOGY* topologicalRoot(const ENTITY* entity) {
  requireAlive(entity);
  auto* root = dynamic_cast<TOPOLOGY*>(rootOf(entity));
  requireAlive(root);
  return root;
}

std::shared_ptr<Twin> lower(TOPOLOGY* root, double twist = 0) {
  requireLinked(root);
  requireUsableGeometry(root);
  OperationTime::requireLeft();
  std::shared_ptr<Twin> twin = Lowering(root, twist).run();
  OperationTime::requireLeft();
  requireTight(twin->shape());
  return twin;
}

}  // namespace

// The reference lasts as long as the root keeps this twin, and `tidyTwinOf` can replace it.
const Twin& twinOf(const ENTITY* entity) {
  TOPOLOGY* root = topologicalRoot(entity);
  if (root->twin()) return *root->twin();
  const outcome plain = apiCall([&] { root->twin() = lower(root); });
  requireInTime(plain);
  // A seam through a vertex at which loops touch can leave no way to close them.
  if (!plain.ok() && !apiCall([&] { root->twin() = lower(root, kTwists.front()); }).ok()) check_outcome(plain);
  return *root->twin();
}

const Twin& tidyTwinOf(const ENTITY* entity) {
  if (twinOf(entity).isTidy()) return twinOf(entity);
  TOPOLOGY* root = topologicalRoot(entity);
  // Marked before the attempt, so that a failed one is not repeated at each call.
  root->twin()->setTidy(true);
  // The twin at hand is sound, so it will do when a tidier one cannot be had.
  apiCall([&] {
    std::shared_ptr<Twin> fresh = lower(root);
    // Comes before the assignment, so an unsound twin never replaces the one at hand.
    requireSound(fresh->shape());
    root->twin() = fresh;
  });
  return *root->twin();
}

std::shared_ptr<Twin> twistedTwinOf(const ENTITY* entity, double twist) {
  std::shared_ptr<Twin> twin = lower(topologicalRoot(entity), twist);
  requireSound(twin->shape());
  return twin;
}

// An entity with no pieces of its own is assembled from what the twin holds for its parts; one
// that was cut into several comes back as a compound.
TopoDS_Shape shapeOf(const ENTITY* entity) {
  const Twin& twin = twinOf(entity);
  if (is_BODY(entity)) return twin.shape();
  if (twin.piecesOf(entity).size() == 1) return twin.piecesOf(entity).front();
  return twin.piecesOf(entity).empty() ? assemble(entity, twin) : compoundOf(twin.piecesOf(entity));
}

TopoDS_Shape worldShapeOf(const ENTITY* entity) {
  ENTITY* copy = nullptr;
  check_outcome(api_down_copy_entity(const_cast<ENTITY*>(entity), copy));
  const Held<ENTITY> inWorld(copy);
  // Called for its effect: it stores the twin that `shapeOf` then finds.
  tidyTwinOf(copy);
  // The deep copy shares no geometry with the twin of the temporary entity.
  return BRepBuilderAPI_Copy(shapeOf(copy)).Shape();
}

}  // namespace kernel
