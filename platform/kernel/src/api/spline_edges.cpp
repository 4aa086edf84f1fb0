/*
 * Makes a new edge on a spline from an edge on a curve of its own; a reversed edge has its spline
 * turned round, so the result runs forward.
 */
#include "kernel/spline_edges.h"

#include "runtime/errors.h"
#include "topology/edge_stretches.h"

using namespace kernel;

outcome api_edge_to_spline(const EDGE* edge, EDGE*& spline_edge) {
  spline_edge = nullptr;
  return apiCall([&] {
    requireAlive(edge);
    require(edge->geometry(), API_BAD_ARGUMENT, "the edge has no curve");
    bs3_curve piece = bs3_curve_make_cur(edge->geometry()->equation(), edge->curve_range());
    if (edge->sense() == REVERSED) bs3_curve_reverse(piece);
    spline_edge = makeEdge({intcurve(piece), bs3_curve_range(piece)}).release();
  });
}
