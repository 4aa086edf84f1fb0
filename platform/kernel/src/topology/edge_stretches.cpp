/*
 * Turns edges and coedges into bounded curves and back. Reading starts from the edge's curve and
 * range, then applies the edge's sense, the coedge's sense and the body's transform as far as the
 * caller needs them. Making an edge goes the other way, with the direction already in the curve,
 * so new edges are always forward.
 */
#include "topology/edge_stretches.h"

#include <algorithm>

#include "kernel/query.h"
#include "runtime/errors.h"

namespace kernel {

bounded_curve stretchOf(const EDGE* edge) {
  requireAlive(edge);
  require(edge->geometry(), GEOMETRY_DEGENERATE, "the edge has no curve");
  bounded_curve stretch(edge->geometry()->equation(), edge->curve_range());
  // The range counts in the curve's own parameters, so the stretch is cut first and turned
  // afterwards.
  if (edge->sense() == REVERSED) stretch.negate();
  return stretch;
}

bounded_curve stretchOf(const COEDGE* coedge) {
  bounded_curve stretch = stretchOf(coedge->edge());
  // This comes on top of the edge's own sense: two reversals cancel.
  if (coedge->sense() == REVERSED) stretch.negate();
  return stretch;
}

Stretches worldStretchesOf(const ENTITY* entity) {
  requireAlive(entity);
  Stretches stretches;
  for (const EDGE* edge : entities_of<EDGE>(entity)) {
    std::optional<bounded_curve> stretch = get_bounded_curve(edge);
    if (!stretch) continue;
    if (edge->coedge() && edge->coedge()->sense() == REVERSED) stretch->negate();
    stretches.push_back(*stretch);
  }
  return stretches;
}

double endGapOf(const EDGE* edge) {
  if (!edge->geometry()) return 0;
  const bounded_curve stretch = stretchOf(edge);
  return std::max((stretch.start_point() - edge->start_pos()).len(), (stretch.end_point() - edge->end_pos()).len());
}

double widestEndGapOf(const ENTITY* entity) {
  requireAlive(entity);
  double widest = 0;
  for (const EDGE* edge : entities_of<EDGE>(entity)) widest = std::max(widest, endGapOf(edge));
  // The gaps are measured in body space and scaled once: 0.01 in a body scaled by 3 gives 0.03.
  return widest * get_owner_transf(entity).scaling();
}

EDGE* makeEdge(const bounded_curve& stretch, VERTEX* start, VERTEX* end) {
  std::unique_ptr<curve> whole = stretch.get_curve().copy();
  // The edge's range alone bounds the new curve, so the copy drops the limits it had.
  whole->unlimit();
  return new EDGE(start, end, new CURVE(std::move(whole)), FORWARD, EDGE_cvty_unknown, stretch.param_range());
}

Held<EDGE> makeEdge(const bounded_curve& stretch) {
  const SPAposition from = stretch.start_point();
  const SPAposition to = stretch.end_point();
  const SPAposition middle = pointAlong(stretch, 0.5);
  for (const SPAposition& point : {from, middle, to}) requireUsable(point.x(), point.y(), point.z());
  const bool closed = same_point(from, to, toleranceAt(from, SPAresabs));
  // Coinciding ends are fine for a curve that comes back to its start, such as a full circle, but
  // a straight stretch with such ends has no extent.
  require(!closed || (!is_straight(stretch.get_curve()) && stretch.length() > 4 * SPAresabs), GEOMETRY_DEGENERATE,
          "the edge has no length");
  VERTEX* start = makeVertex(from);
  // A closed edge uses one vertex at both ends; other code compares the two pointers to recognise
  // it.
  return Held<EDGE>(makeEdge(stretch, start, closed ? start : makeVertex(to)));
}

std::vector<EDGE*> requireFreeEdges(const ENTITY_LIST& edges) {
  for (const ENTITY* entity : edges) {
    const EDGE* edge = entity_cast<EDGE>(entity);
    require(edge && !edge->is_lost() && !edge->owner() && edge->geometry(), API_BAD_ARGUMENT,
            "only edges with a curve and without an owner can be joined");
  }
  return edges.array<EDGE>();
}

}  // namespace kernel

std::optional<bounded_curve> get_bounded_curve(const EDGE* edge) {
  if (!edge || edge->is_lost() || !edge->geometry()) return {};
  const bounded_curve stretch = kernel::stretchOf(edge);
  const SPAtransf transform = get_owner_transf(edge);
  if (transform.identity()) return stretch;
  // The transform moves the curve but the parameters stay, so the old range still fits.
  return bounded_curve(*stretch.get_curve().copy() *= transform, stretch.param_range());
}
