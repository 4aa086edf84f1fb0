/*
 * Parts a vertex where four edges meet into two vertices joined by a straight edge. `find` walks
 * round the vertex, tries both ways to pair neighbouring edges and keeps the one that cuts off
 * more; `apply` then rewires the topology through the coedges found, which must still be in place.
 */
#include "edit/vertex_split.h"

#include <algorithm>
#include <vector>

#include "edit/neighbours.h"
#include "kernel/query.h"
#include "topology/graph.h"

namespace kernel::edit {
namespace {

// Each lies in the face to the right of the one before. Empty when the faces do not close round the vertex.
std::vector<COEDGE*> coedgesLeaving(const VERTEX* vertex) {
  COEDGE* coedge = vertex->edge()->coedge();
  // A coedge that does not start at the vertex ends there, so the next one leaves it.
  if (coedge->start() != vertex) coedge = coedge->next();
  std::vector<COEDGE*> fan;
  for (; fan.empty() || coedge != fan.front(); coedge = coedge->partner()->next()) {
    // Gives up on free or branching edges, on those without geometry and on those that return to
    // the same vertex.
    if (!faceAcross(coedge) || !coedge->edge()->geometry() || coedge->end() == vertex) return {};
    fan.push_back(coedge);
  }
  return fan;
}

void insertBefore(COEDGE* next, EDGE* edge, REVBIT sense) {
  (new COEDGE(edge, sense, next->previous(), next))->set_owner(next->loop());
}

}  // namespace

std::optional<VertexSplit> VertexSplit::find(VERTEX* vertex, const CornerOf& cornerOf) {
  std::vector<COEDGE*> fan = coedgesLeaving(vertex);
  if (fan.size() != 4) return {};
  std::optional<VertexSplit> best;
  // One rotation turns the pairs 01 and 23 into 12 and 30, the only other pairing of neighbours.
  for (int turn = 0; turn < 2; ++turn, std::rotate(fan.begin(), fan.begin() + 1, fan.end())) {
    const auto near = cornerOf(fan[0]->edge(), fan[1]->edge()), far = cornerOf(fan[2]->edge(), fan[3]->edge());
    if (!near || !far) continue;
    // The wrong way round, the edges run on past each other.
    const VertexSplit split({fan[0], fan[1], fan[2], fan[3]}, {*near, *far});
    if (!best || split.lengthCutOff() > best->lengthCutOff()) best = split;
  }
  // These two faces receive the straight bridge, so both must be planar to contain it.
  if (best && is_planar_face(best->leaving_[0]->face()) && is_planar_face(best->leaving_[2]->face())) return best;
  return {};
}

const SPAposition& VertexSplit::endOf(const EDGE* edge) const {
  return corners_[edge == leaving_[0]->edge() || edge == leaving_[1]->edge() ? 0 : 1];
}

// Shortening counts as positive and lengthening as negative: cuts of 2, 2, 1 and 1 give 6.
double VertexSplit::lengthCutOff() const {
  double length = 0;
  for (const COEDGE* coedge : leaving_) {
    const EDGE* edge = coedge->edge();
    const SPAvector along =
        coedge->sense() == FORWARD ? edge->derivative_at(edge->start_param()) : -edge->derivative_at(edge->end_param());
    length += (endOf(edge) - coedge->start_pos()) % normalise(along);
  }
  return length;
}

void VertexSplit::apply() const {
  VERTEX *near = leaving_[0]->start(), *far = makeVertex(corners_[1]);
  near->set_geometry(new APOINT(corners_[0]));
  for (const COEDGE* coedge : {leaving_[2], leaving_[3]}) {
    coedge->sense() == FORWARD ? coedge->edge()->set_start(far) : coedge->edge()->set_end(far);
  }
  auto* bridge = new EDGE(near, far, new CURVE(straight(corners_[0], normalise(corners_[1] - corners_[0]))));
  // The edge that the vertex referred to may have just moved to the far end; the bridge certainly
  // touches it.
  near->set_edge(bridge);
  // The coedge before `leaving_[2]` arrives at the near vertex, so the bridge runs forward here
  // and backward before `leaving_[0]`.
  insertBefore(leaving_[2], bridge, FORWARD);
  insertBefore(leaving_[0], bridge, REVERSED);
}

}  // namespace kernel::edit
