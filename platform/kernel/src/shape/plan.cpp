/*
 * Decides which vertices, edges, faces and wires a surveyed shape is to become, and returns them
 * as a plan whose parts refer to each other by index. Edges that part nothing are dropped first,
 * which joins faces and splices their rings of uses; then vertices that merely divide one edge are
 * dropped, and the remaining pieces are chained into planned edges. Faces and wires come last,
 * because their coedges look up the planned edges. The survey is changed on the way: its links
 * between uses are rewritten. Flags on the plan record where the result departs from the shape.
 */
#include "shape/plan.h"

#include <algorithm>
#include <utility>

#include <BRepAdaptor_Curve2d.hxx>
#include <BRep_Tool.hxx>

#include "geometry/disjoint_sets.h"
#include "geometry/occt_geometry.h"
#include "kernel/attrib.h"
#include "kernel/query.h"
#include "shape/carriers.h"

namespace kernel {
namespace {

// Keeps the order of first appearance and adds each entity once.
void addOrigins(const Survey::Lineage& item, std::vector<TOPOLOGY*>& origins) {
  for (const Survey::Origin& origin : item.origins) {
    if (std::ranges::count(origins, origin.entity) == 0) origins.push_back(origin.entity);
  }
}

// False when either has no origins, so new items never count as related.
bool shareAnOrigin(const Survey::Lineage& a, const Survey::Lineage& b) {
  const auto entity = &Survey::Origin::entity;
  return std::ranges::find_first_of(a.origins, b.origins, {}, entity, entity) != a.origins.end();
}

bool isMarkedNoMerge(const Survey::Edge& edge) {
  return std::ranges::any_of(edge.origins, [](const Survey::Origin& origin) {
    return find_attrib(origin.entity, NO_MERGE_ATTRIB::kOwnType) != nullptr;
  });
}

// Works in stages that must keep their order, each reading what the one before has settled. The
// plan is moved out at the end, so a planner runs once.
class Planner {
 public:
  Planner(Survey& survey, const AdoptOptions& options)
      : survey_(survey),
        options_(options),
        faceGroups_(survey.faces.size()),
        absorbed_(survey.faces.size()),
        edges_(survey.edges.size()),
        vertices_(survey.vertices.size()) {}

  Plan run() {
    for (const Survey::Face& face : survey_.faces) faceCarriers_.push_back(carrierOf(face, options_));
    for (int edge = 0; edge < std::ssize(edges_); ++edge) dropOrKeep(edge);
    // Waits until the last edge is settled, since the test counts the kept edges that leave a
    // vertex.
    for (int vertex = 0; vertex < std::ssize(vertices_); ++vertex) vertices_[vertex].dropped = isIdle(vertex);
    for (int edge = 0; edge < std::ssize(edges_); ++edge) planEdgeThrough(edge);
    planFaces();
    planWires();
    return std::move(plan_);
  }

 private:
  // An edge run in one direction.
  struct Step {
    int edge;
    bool reversed;
  };

  struct EdgeState {
    std::unique_ptr<EDGE> carrier;  // null once dropped
    // Index into the plan's edges, or -1 until a chain has taken this edge up.
    int planned = -1;
    // Whether the planned edge runs through this one from end to start.
    bool againstPlanned = false;
  };

  struct VertexState {
    // Kept edges only, each directed away from the vertex; a closed edge is listed twice.
    std::vector<Step> leaving;
    bool lostAnEdge = false;
    bool isSplinePole = false;  // parameter curves leap there, so edges must end
    bool dropped = false;
    int planned = -1;
  };

  int startOf(Step step) const { return step.reversed ? survey_.edges[step.edge].end : survey_.edges[step.edge].start; }
  int endOf(Step step) const { return startOf(backwards(step)); }
  static Step backwards(Step step) { return {step.edge, !step.reversed}; }
  Link linkOf(Step step) const { return {edges_[step.edge].carrier.get(), step.reversed}; }

  // Either takes the edge out of the rings of its uses or gives it a carrier and enters it at both
  // its vertices.
  void dropOrKeep(int number) {
    const Survey::Edge& edge = survey_.edges[number];
    if (BRep_Tool::Degenerated(edge.shape)) {
      for (int use : edge.uses) {
        // A degenerated edge has no length, so its neighbours in the ring are joined directly.
        link(survey_.uses[use].previous, survey_.uses[use].next);
        vertices_[edge.start].isSplinePole |= is_spline_face(faceCarriers_[survey_.uses[use].face].get());
      }
    } else if (partsNothing(edge)) {
      const Survey::Use &one = survey_.uses[edge.uses[0]], &other = survey_.uses[edge.uses[1]];
      faceGroups_.join(one.face, other.face);
      // The absorbed face is the one lying on the other's surface, so that the wider surface can
      // carry the group.
      if (!areOnOneSurface(one, other)) absorbed_[liesOnTheOther(one, other) ? one.face : other.face] = true;
      // Read before linking, which overwrites them. With rings a-one-b and c-other-d, the links
      // become a-d and c-b, which makes one ring of the two.
      const int oneBefore = one.previous, oneAfter = one.next, otherBefore = other.previous, otherAfter = other.next;
      // A closed edge may be a ring by itself on either side.
      link(oneBefore, otherAfter == edge.uses[1] ? oneAfter : otherAfter);
      link(otherBefore, oneAfter == edge.uses[0] ? otherAfter : oneAfter);
      vertices_[edge.start].lostAnEdge = vertices_[edge.end].lostAnEdge = true;
      if (one.face == other.face && !liesAlongSeamLine(edge)) {
        plan_.bendsSeams = true;
        plan_.isTidy = false;
      }
    } else {
      edges_[number].carrier = edgeCarrierOf(edge);
      // A carrier simpler than the edge's own curve means the plan no longer matches the shape
      // exactly, so it is not tidy.
      plan_.isTidy &= !isSimplerThan(*edges_[number].carrier, edge.shape);
      vertices_[edge.start].leaving.push_back({number, false});
      vertices_[edge.end].leaving.push_back({number, true});
    }
  }

  std::unique_ptr<EDGE> edgeCarrierOf(const Survey::Edge& edge) {
    if (edge.uses.size() == 2) {
      const FACE& one = *faceCarriers_[survey_.uses[edge.uses[0]].face];
      const FACE& other = *faceCarriers_[survey_.uses[edge.uses[1]].face];
      if (isLooseBetween(edge, one, other)) {
        // Set even if redrawing fails and the ordinary carrier is used after all.
        plan_.movesBoundaries = true;
        plan_.isTidy = false;
        if (std::unique_ptr<EDGE> redrawn = redrawnCarrierOf(edge, one, other, options_)) return redrawn;
      }
    }
    return carrierOf(edge, options_);
  }

  // Lowering puts a seam on the line where the surface closes. Open CASCADE's mesher fails on some faces whose seam
  // was traced loosely beside it, as tapers, sweeps and lofts leave theirs.
  bool liesAlongSeamLine(const Survey::Edge& edge) const {
    return std::ranges::all_of(edge.uses, [&](int use) {
      const BRepAdaptor_Curve2d path(survey_.shapeOf(survey_.uses[use]), survey_.faces[survey_.uses[use].face].shape);
      if (path.GetType() != GeomAbs_Line) return false;
      const gp_Dir2d along = path.Line().Direction();
      // The comparison is exact: a line with the slightest slant does not count as lying along the
      // seam.
      return along.X() == 0 || along.Y() == 0;
    });
  }

  // Sets both directions at once, so that `next` and `previous` stay inverse to each other.
  void link(int use, int next) {
    survey_.uses[use].next = next;
    survey_.uses[next].previous = use;
  }

  bool partsNothing(const Survey::Edge& edge) const {
    // An edge between two faces or on a seam has two uses; with any other number it is a border or
    // a branching and stays, as does a marked edge.
    if (edge.uses.size() != 2 || (options_.marks && options_.marks->Contains(edge.shape))) return false;
    const Survey::Use &one = survey_.uses[edge.uses[0]], &other = survey_.uses[edge.uses[1]];
    // Uses in the same direction would not form a consistent ring once spliced.
    if (one.reversed == other.reversed) return false;
    const bool isSeam = one.face == other.face && !edge.isSlit;
    const bool isIncidental =
        edge.fromHidden || isSeam || shareAnOrigin(survey_.faces[one.face], survey_.faces[other.face]);
    // When merging, an edge may go unless an origin forbids it. Otherwise it must be new and also
    // incidental: from something hidden, a seam, or between faces with a common origin.
    const bool mayGo = options_.merge ? !isMarkedNoMerge(edge) : edge.origins.empty() && isIncidental;
    return mayGo && areOneFace(one, other);
  }

  bool areOnOneSurface(const Survey::Use& one, const Survey::Use& other) const {
    const FACE &a = *faceCarriers_[one.face], &b = *faceCarriers_[other.face];
    return a.geometry() == b.geometry() ||
           same_surface(a.geometry()->equation(), b.geometry()->equation(), mergingTolerance());
  }

  // A face that lies on its neighbour's analytic surface all over is a speck of it: where faces only touch, rounding
  // far from the origin lets them cross, and a boolean keeps a tiny piece of the face that was touched.
  bool liesOnTheOther(const Survey::Use& one, const Survey::Use& other) const {
    return liesOn(survey_.faces[one.face].shape, *faceCarriers_[other.face]);
  }

  bool areOneFace(const Survey::Use& one, const Survey::Use& other) const {
    const FACE &a = *faceCarriers_[one.face], &b = *faceCarriers_[other.face];
    const surface& equation = a.geometry()->equation();
    if (a.sides() != b.sides()) return false;
    // Faces on different surfaces can be joined only when merging, and then one must lie wholly on
    // the other's surface.
    if (!areOnOneSurface(one, other))
      return options_.merge && (liesOnTheOther(one, other) || liesOnTheOther(other, one));
    if (!is_spline(equation)) return true;
    // Across the seam of a closed spline the parameters leap.
    const auto middle = [&](const Survey::Use& use) {
      const BRepAdaptor_Curve2d path(survey_.shapeOf(use), survey_.faces[use.face].shape);
      return fromOcct(path.Value((path.FirstParameter() + path.LastParameter()) / 2));
    };
    // Both are taken at the middle of the same edge. With u from 0 to 1, a difference below 0.001
    // passes, while a seam between u = 0 and u = 1 leaps by 1.
    const SPApar_vec leap = middle(one) - middle(other);
    const SPApar_box range = equation.natural_range();
    return std::abs(leap.du) < 1e-3 * range.u_range().length() && std::abs(leap.dv) < 1e-3 * range.v_range().length();
  }

  // Whether the vertex only parts two pieces of one edge.
  bool isIdle(int number) const {
    const VertexState& state = vertices_[number];
    // Two different edges must meet here. The single vertex of a closed edge lists that edge twice
    // and so stays.
    if (state.isSplinePole || state.leaving.size() != 2 || state.leaving[0].edge == state.leaving[1].edge) return false;
    const Survey::Vertex& vertex = survey_.vertices[number];
    const Survey::Edge &a = survey_.edges[state.leaving[0].edge], &b = survey_.edges[state.leaving[1].edge];
    const bool isNew = vertex.origins.empty();
    const bool isNeedless = options_.marks ? a.origins.empty() && b.origins.empty() : shareAnOrigin(a, b);
    const bool isIncidental = vertex.fromHidden || state.lostAnEdge || isNeedless;
    // A new vertex may go when incidental; an old one needs merging to be on and neither edge
    // marked against it.
    const bool mayGo = (isNew && isIncidental) || (options_.merge && !isMarkedNoMerge(a) && !isMarkedNoMerge(b));
    // The first edge is turned to arrive at the vertex and the second leaves it, so the two are
    // compared in one direction of travel.
    return mayGo && continues(linkOf(backwards(state.leaving[0])), linkOf(state.leaving[1]), isNew);
  }

  // Valid just where exactly two steps leave the end of `step`; it picks the one on the other
  // edge.
  Step after(Step step) const {
    const std::vector<Step>& leaving = vertices_[endOf(step)].leaving;
    return leaving[leaving[0].edge == step.edge ? 1 : 0];
  }

  // The steps from one kept vertex to the next. A ring of dropped vertices gets one back.
  std::vector<Step> chainThrough(Step seed) {
    Step first = seed;
    std::vector<int> passed;
    while (vertices_[startOf(first)].dropped) {
      passed.push_back(startOf(first));
      // Turned round, the step leads to the dropped vertex; `after` crosses it, and turning back
      // gives the step that precedes `first`.
      first = backwards(after(backwards(first)));
      // Meeting the seed again means a ring with no kept vertex, which would never end.
      if (first.edge != seed.edge) continue;
      const auto byAge = [&](int vertex) {
        // False sorts before true, so a vertex with an origin wins; ties go to the lowest
        // coordinates, which do not depend on the numbering.
        return std::pair(survey_.vertices[vertex].origins.empty(), placeOf(vertex));
      };
      // Changes what `isIdle` decided, so later stages must read `dropped` after the edges are
      // planned.
      vertices_[*std::ranges::min_element(passed, {}, byAge)].dropped = false;
    }
    std::vector<Step> chain{first};
    while (vertices_[endOf(chain.back())].dropped) chain.push_back(after(chain.back()));
    return chain;
  }

  std::array<double, 3> placeOf(int vertex) const {
    const gp_Pnt point = BRep_Tool::Pnt(survey_.vertices[vertex].shape);
    return {point.X(), point.Y(), point.Z()};
  }

  // An edge that has only been trimmed or moved keeps its direction.
  bool runsAgainstOrigin(const Survey::Edge& edge) const {
    return !edge.origins.empty() && edge.origins.front().piece.Orientation() == TopAbs_REVERSED;
  }

  void planEdgeThrough(int number) {
    // Skips dropped edges and those that an earlier seed's chain has already covered.
    if (!edges_[number].carrier || edges_[number].planned >= 0) return;
    // The seed's direction becomes that of the whole planned edge.
    const std::vector<Step> chain = chainThrough({number, runsAgainstOrigin(survey_.edges[number])});
    Plan::Edge edge;
    std::vector<Link> links;
    for (Step step : chain) {
      // The index that the edge will have once it is appended below.
      edges_[step.edge].planned = static_cast<int>(plan_.edges.size());
      edges_[step.edge].againstPlanned = step.reversed;
      addOrigins(survey_.edges[step.edge], edge.origins);
      edge.pieces.push_back(survey_.shapeOf({step.edge, 0, step.reversed}));
      links.push_back(linkOf(step));
    }
    edge.carrier = carrierOf(links);
    edge.start = planVertex(startOf(chain.front()));
    edge.end = planVertex(endOf(chain.back()));
    edge.place = get_edge_box(edge.carrier.get());
    plan_.isTidy &= chain.size() == 1;
    plan_.edges.push_back(std::move(edge));
  }

  // Plans a vertex when first asked for and returns the same index afterwards, so edges that meet
  // share it and dropped vertices never enter the plan.
  int planVertex(int number) {
    int& planned = vertices_[number].planned;
    if (planned >= 0) return planned;
    const Survey::Vertex& vertex = survey_.vertices[number];
    planned = static_cast<int>(plan_.vertices.size());
    plan_.vertices.push_back({{}, vertex.shape, fromOcct(BRep_Tool::Pnt(vertex.shape))});
    addOrigins(vertex, plan_.vertices.back().origins);
    return planned;
  }

  Plan::Coedge coedgeOf(Step step) const {
    const EdgeState& state = edges_[step.edge];
    // Two reversals cancel: a reversed step on an edge that was itself taken backwards gives a
    // forward coedge.
    return {{}, state.planned, step.reversed != state.againstPlanned ? REVERSED : FORWARD};
  }

  void planFaces() {
    // Maps a surveyed face to its planned one, for placing the loops below.
    std::vector<size_t> planned(survey_.faces.size());
    for (const std::vector<int>& group : faceGroups_.groups()) {
      Plan::Face& face = plan_.faces.emplace_back();
      for (int member : group) {
        planned[member] = plan_.faces.size() - 1;
        addOrigins(survey_.faces[member], face.origins);
        face.pieces.push_back(survey_.faces[member].shape);
        // Reads the carriers of the group before one of them is moved out.
        plan_.simplifiesSurfaces |= isSimplerThan(*faceCarriers_[member], survey_.faces[member].shape);
      }
      // A face that was not absorbed gives the surface; if none is left, the first of the group
      // does.
      const auto kept = std::ranges::find_if(group, [&](int member) { return !absorbed_[member]; });
      face.carrier = std::move(faceCarriers_[kept == group.end() ? group.front() : *kept]);
      face.solid = survey_.faces[group.front()].solid;
      plan_.isTidy &= group.size() == 1 && !plan_.simplifiesSurfaces;
    }
    std::vector<bool> taken(survey_.uses.size());
    for (int use = 0; use < std::ssize(survey_.uses); ++use) {
      // Dropped uses are still in the list but no longer in the rings, so they must not start a
      // loop.
      if (taken[use] || !edges_[survey_.uses[use].edge].carrier) continue;
      planLoop(use, plan_.faces[planned[survey_.uses[use].face]], taken);
    }
  }

  void planLoop(int first, Plan::Face& face, std::vector<bool>& taken) const {
    Plan::Path& loop = face.loops.emplace_back();
    for (int number = first; !taken[number]; number = survey_.uses[number].next) {
      taken[number] = true;
      const Survey::Use& use = survey_.uses[number];
      // A chain gives one coedge, made by the use that starts at its kept end. For A-x-B with x
      // dropped, that is the use from A, or from B when run backwards.
      if (vertices_[survey_.startOf(use)].dropped) continue;
      Plan::Coedge& coedge = loop.emplace_back(coedgeOf({use.edge, use.reversed}));
      const Plan::Edge& edge = plan_.edges[coedge.edge];
      face.place |= edge.place;
      // Parameter curves are carried over for spline faces alone, and for edges of one piece, as a
      // chain has no single curve to take.
      if (!is_spline_face(face.carrier.get()) || edge.pieces.size() > 1) continue;
      coedge.parameterCurve = parameterCurveOf(survey_.shapeOf(use), survey_.faces[use.face].shape, *edge.carrier,
                                               edges_[use.edge].againstPlanned, *face.carrier);
      // Turned to run with the coedge instead of the edge.
      if (coedge.parameterCurve && coedge.sense == REVERSED) coedge.parameterCurve->negate();
    }
  }

  void planWires() {
    DisjointSets sets(edges_.size());
    for (const VertexState& vertex : vertices_) {
      std::optional<int> last;
      for (Step step : vertex.leaving) {
        // Joins each free edge to the last one met at this vertex, the first to itself: edges 4,
        // 7, 9 give 4-4, 7-4, 9-7.
        if (isFree(step.edge)) sets.join(step.edge, std::exchange(last, step.edge).value_or(step.edge));
      }
    }
    std::vector<bool> taken(edges_.size());
    for (const std::vector<int>& group : sets.groups()) {
      // Edges that are not free were never joined to another, so the first of a group speaks for
      // it.
      if (!isFree(group.front())) continue;
      Plan::Path& wire = plan_.wires.emplace_back();
      for (int edge : group) addRun({edge, survey_.edges[edge].reversedInWire}, wire, taken);
    }
    for (int vertex : survey_.loneVertices) {
      // A lone vertex becomes a wire of one edge without geometry that starts and ends there. The
      // index is read before that edge is added.
      plan_.wires.emplace_back().push_back({{}, static_cast<int>(plan_.edges.size())});
      plan_.edges.push_back({{}, {}, std::make_unique<EDGE>(), planVertex(vertex), planVertex(vertex)});
    }
  }

  // Kept, and used by no face.
  bool isFree(int edge) const { return edges_[edge].carrier && survey_.edges[edge].uses.empty(); }

  // The unbranched run of edges through the seed, in the seed's direction.
  void addRun(Step seed, Plan::Path& wire, std::vector<bool>& taken) const {
    // The run goes on only where exactly two edge ends meet; a free end or a branching stops it.
    const auto goesOn = [&](Step step) { return vertices_[endOf(step)].leaving.size() == 2; };
    if (taken[seed.edge]) return;
    Step step = seed;
    // Walks back to where the run starts, stopping short of the seed if the run is closed.
    while (goesOn(backwards(step)) && after(backwards(step)).edge != seed.edge)
      step = backwards(after(backwards(step)));
    // Still able to go back means a closed run, so it starts from the seed.
    if (goesOn(backwards(step))) step = seed;
    // At the end of an open run the step repeats, is found taken, and ends the loop.
    for (; !taken[step.edge]; step = goesOn(step) ? after(step) : step) {
      taken[step.edge] = true;
      // Pieces that start at a dropped vertex belong to a planned edge entered by another piece.
      if (!vertices_[startOf(step)].dropped) wire.push_back(coedgeOf(step));
    }
  }

  Survey& survey_;
  // Held by reference, so the options must outlive the planner.
  const AdoptOptions& options_;
  DisjointSets faceGroups_;
  std::vector<bool> absorbed_;  // lies on the surface of a face that it is joined to
  std::vector<std::unique_ptr<FACE>> faceCarriers_;
  std::vector<EdgeState> edges_;
  std::vector<VertexState> vertices_;
  Plan plan_;
};

}  // namespace

Plan planOf(Survey& survey, const AdoptOptions& options) { return Planner(survey, options).run(); }

}  // namespace kernel
