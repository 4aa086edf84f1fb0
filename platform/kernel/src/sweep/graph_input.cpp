/*
 * Turns modelling entities into the chains, profiles and paths that a sweep works on. The edges of
 * an entity are collected with the direction in which they are run, put end to end, lowered to
 * curves and cut into segments. Each segment remembers its edge and the edge's parameters at its
 * ends, because a rail is given by edge but is needed by segment.
 */
#include "sweep/graph_input.h"

#include <algorithm>
#include <deque>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/graph.h"

namespace kernel::sweep {
namespace {

// An edge and the way it is run. start() and end() follow that way, so flipping the sense swaps
// them.
struct EdgeUse {
  const EDGE* edge;
  REVBIT sense;

  const VERTEX* start() const { return sense == FORWARD ? edge->start() : edge->end(); }
  const VERTEX* end() const { return sense == FORWARD ? edge->end() : edge->start(); }
};

// Goes by position, so edges that touch without sharing a vertex still join. A missing vertex
// meets nothing.
bool meet(const VERTEX* a, const VERTEX* b) {
  return a && b && same_point(a->position(), b->position(), contactTolerance());
}

std::vector<EdgeUse> usesOf(const ENTITY* entity) {
  requireAlive(entity);
  std::vector<EdgeUse> uses;
  if (const EDGE* edge = entity_cast<EDGE>(entity)) {
    uses.push_back({edge, FORWARD});
  } else {
    for (const COEDGE* coedge : entities_of<COEDGE>(entity)) uses.push_back({coedge->edge(), coedge->sense()});
  }
  // A coedge without an edge, or an edge without a curve, adds nothing to trace.
  std::erase_if(uses, [](const EdgeUse& use) { return !use.edge || !use.edge->geometry(); });
  return uses;
}

// Grows forward from the first edge, then backward.
std::deque<EdgeUse> inOrder(std::vector<EdgeUse> left) {
  if (left.empty()) return {};
  std::deque<EdgeUse> ordered = {left.front()};
  left.erase(left.begin());
  for (bool forward : {true, false}) {
    for (;;) {
      const VERTEX* tip = forward ? ordered.back().end() : ordered.front().start();
      const auto next = std::ranges::find_if(
          left, [&](const EdgeUse& use) { return meet(use.start(), tip) || meet(use.end(), tip); });
      if (next == left.end()) break;
      // The first edge keeps its direction and the others are turned to follow it. For A-B, C-B
      // and C-D the second meets the tip B with its end, so it is flipped to B-C, and then C-D
      // fits on.
      if (!meet(forward ? next->start() : next->end(), tip)) next->sense = !next->sense;
      ordered.insert(forward ? ordered.end() : ordered.begin(), *next);
      left.erase(next);
    }
  }
  require(left.empty(), API_BAD_ARGUMENT, "a wire branches or is in pieces");
  return ordered;
}

// A segment, and the way back from it to the parameters of its edge.
struct Piece {
  // The parameters belong to t = 0 and t = 1 of the segment. They descend where the edge is run
  // backwards.
  Segment segment;
  const EDGE* edge;
  double firstParameter;
  double lastParameter;
};

std::vector<Piece> piecesOf(const std::deque<EdgeUse>& uses) {
  std::vector<Piece> pieces;
  for (const auto& [edge, sense] : uses) {
    // The transform is applied to a copy, so the edge's own equation stays as it is.
    const std::unique_ptr<curve> equation = edge->geometry()->equation().copy();
    const LoweredCurve lowered = lowerCurve(*equation *= get_owner_transf(edge));
    double from = lowered.parameter(edge->curve_range().start_pt()),
           to = lowered.parameter(edge->curve_range().end_pt());
    requireUsable(from, to);
    require(from < to, GEOMETRY_DEGENERATE, "an edge has no length");
    // The range ascends along the curve, while both senses may oppose it. If they are equal the
    // two reversals cancel and the piece runs along the curve; otherwise it runs against it.
    if (sense != edge->sense()) std::swap(from, to);
    for (const Segment& segment : segmentsOf(lowered.curve, from, to)) {
      const auto onEdge = [&, forward = edge->sense() == FORWARD](double t) {
        // Undoes the lowering, then the sense of the edge, whose parameters are the curve's
        // negated when it is reversed. With scale 2 and shift 1, a curve parameter of 7 becomes 3,
        // or -3 on a reversed edge.
        return (segment.curveParameter(t) - lowered.shift) / (forward ? lowered.scale : -lowered.scale);
      };
      pieces.push_back({segment, edge, onEdge(0), onEdge(1)});
    }
  }
  return pieces;
}

Chain joined(const std::deque<EdgeUse>& uses, const std::vector<Piece>& pieces) {
  // A lone edge that ends where it starts counts as closed too. The test for empty comes first,
  // since front() needs an element.
  Chain chain{{}, !uses.empty() && meet(uses.front().start(), uses.back().end())};
  for (const Piece& piece : pieces) chain.segments.push_back(piece.segment);
  return chain;
}

template <class Owner>
Profile regionsOf(const ENTITY* entity) {
  std::vector<Chain> chains;
  for (const Owner* owner : entities_of<Owner>(entity)) {
    chains.push_back(chainOf(owner));
    require(!chains.back().segments.empty(), SWEEP_BAD_PROFILE, "a point is no profile");
    // A mirror image runs the other way round its normal.
    if (get_owner_transf(entity).reflect()) chains.back().reverse();
  }
  return nested(std::move(chains));
}

}  // namespace

Chain chainOf(const ENTITY* entity) {
  const std::deque<EdgeUse> uses = inOrder(usesOf(entity));
  return joined(uses, piecesOf(uses));
}

Profile profileOf(const BODY* body) {
  require(!is_closed_solid_body(body), SWEEP_BAD_PROFILE, "a solid is no profile");
  Profile profile = regionsOf<WIRE>(body);
  for (const FACE* face : entities_of<FACE>(body)) {
    require(is_planar_face(face), SWEEP_BAD_PROFILE, "only planar faces can be swept");
    // Loops are nested face by face, whereas the wires of the body are nested together.
    for (Region& region : regionsOf<LOOP>(face)) profile.push_back(std::move(region));
  }
  require(!profile.empty(), SWEEP_BAD_PROFILE, "the profile is empty");
  return profile;
}

Path pathOf(const ENTITY* entity, const std::vector<law_ptr>& rails) {
  const std::deque<EdgeUse> uses = inOrder(usesOf(entity));
  require(!uses.empty(), SWEEP_BAD_PATH, "the path has no edges");
  const std::vector<Piece> pieces = piecesOf(uses);
  if (rails.empty()) return Path(joined(uses, pieces));

  // Rails match the edges in the order in which the entity lists them, which may differ from the
  // order along the path. Hence the lookup by edge below; an edge cut at corners gives the same
  // rail to each of its segments.
  const std::vector<EDGE*> edges = entities_of<EDGE>(entity);
  require(rails.size() == edges.size() && !std::ranges::count(rails, nullptr), API_BAD_ARGUMENT,
          "each edge of the path needs one rail");
  std::vector<CurveFunction> bySegment;
  for (const Piece& piece : pieces) {
    const law_ptr& rail = rails[std::ranges::find(edges, piece.edge) - edges.begin()];
    // A rail is known along its edge only. Where a track runs on past the end of its leg, as at a mitre, the rail is
    // carried on from that end: its curve may go on differently there, or come round to its start.
    bySegment.push_back(
        [rail, segment = piece.segment, from = piece.firstParameter, to = piece.lastParameter](double t) {
          // With t = 1.2 the rail is read at t = 1 and the vector is then carried from the
          // segment's heading at 1 to that at 1.2.
          const double within = std::clamp(t, 0.0, 1.0);
          const gp_XYZ vector = toOcct(rail->evaluate(std::lerp(from, to, within))).XYZ();
          return within == t ? vector : transported(vector, segment.heading(within), segment.heading(t));
        });
  }
  return Path(joined(uses, pieces), std::move(bySegment));
}

}  // namespace kernel::sweep
