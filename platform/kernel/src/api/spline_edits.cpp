/*
 * Reads a coedge's path in the parameters of its spline face, and swaps the spline under a face
 * that is alone in its body. The path comes from a track laid over the face's chart. The swap
 * carries the face's twin onto the new surface, adopts the outcome into the body, and only then
 * writes the caller's own spline over what adoption made.
 */
#include "kernel/spline_edits.h"

#include <algorithm>

#include <TopoDS.hxx>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/carried_face.h"
#include "shape/track.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

const spline& splineOf(const FACE* face) {
  requireAlive(face);
  require(is_spline_face(face), API_BAD_ARGUMENT, "the face is not on a spline");
  return *equation_of<spline>(face);
}

// Only a pole in the interior of the edge counts: an edge that ends at a pole is accepted, one
// that runs across it is not.
bool passesThroughPole(const EDGE* edge, const Chart& chart) {
  return std::ranges::any_of(chart.poles(), [&](const Chart::Pole& pole) {
    const auto isThere = [&](const SPAposition& point) { return chart.poleAt(toOcct(point)) == &pole; };
    const curve_foot foot = edge->geometry()->equation().closest_point(fromOcct(pole.point), edge->curve_range());
    return isThere(foot.position) && !isThere(edge->start_pos()) && !isThere(edge->end_pos());
  });
}

// The maximum lifts a form that ranks below bs_closed and keeps one that ranks above it, so the
// order of the enumerators matters.
bs3_surface closedWhereEndsMeet(const bs3_surface& bs) {
  bs_surface_data data = bs3_surface_to_array(bs);
  data.u.form = std::max(data.u.form, bs_closed);
  data.v.form = std::max(data.v.form, bs_closed);
  return bs3_surface_from_ctrlpts(std::move(data), 0);
}

// The pcurve of a coedge that opposes the curve is negated, so that both run the same way in the
// new intcurve. An edge without an intcurve, a coedge or a pcurve stays as it is.
void defineOnSurface(EDGE* edge, const bs3_surface& support) {
  const intcurve* path = equation_of<intcurve>(edge);
  const COEDGE* coedge = edge->coedge();
  if (!path || !coedge || !coedge->geometry()) return;
  pcurve onSupport = coedge->geometry()->equation();
  if (coedge->opposes_curve()) onSupport.negate();
  edge->set_geometry(new CURVE(intcurve(path->cur(), onSupport.fitol(), {support, onSupport.cur()})));
}

}  // namespace

outcome api_approx(const COEDGE* coedge, bs2_curve& path) {
  return apiCall([&] {
    requireAlive(coedge);
    // Called for its checks alone.
    splineOf(coedge->face());
    require(coedge->edge() && coedge->edge()->geometry(), API_BAD_ARGUMENT, "the coedge has no curve");
    const SPAinterval range = coedge->edge()->curve_range();
    const Chart chart(coedge->face(), 0);
    require(!passesThroughPole(coedge->edge(), chart), API_UNSUPPORTED, "the path leaps at a pole");
    Track track(chart, coedge, range);
    track.bringIntoRange();
    path = adoptParameterCurve(track.parameterCurve({}), range.start_pt(), range.end_pt());
    // The track covers the curve's own range, but the caller gets the path in the coedge's
    // direction.
    if (coedge->opposes_curve()) bs2_curve_reverse(path);
  });
}

outcome api_replace_spline(FACE* face, const bs3_surface& replacement) {
  return apiCall([&] {
    spline equation = splineOf(face);
    equation.set_sur(replacement);
    const REVBIT sense = face->sense();
    BODY* body = bodyOf(face);
    require(entities_of<FACE>(body).size() == 1 && entities_of<WIRE>(body).empty(), API_BAD_ARGUMENT,
            "the face is not alone in its body");

    // Only a fresh twin is sure to have the spline's own parameters.
    const std::shared_ptr<Twin> twin = twistedTwinOf(body, 0);
    require(twin->piecesOf(face).size() == 1, API_UNSUPPORTED, "the face lies across the seam of its spline");
    const Modelled carried = carriedOnto(TopoDS::Face(twin->piecesOf(face).front()), closedWhereEndsMeet(replacement));
    requireSound(carried.shape);
    adopt({{body, twin.get()}}, carried.shape, carried.history, {.keepSplines = true});

    // The same shapes, but with the caller's very data.
    const std::shared_ptr<Twin> adopted = body->twin();
    face->set_geometry(new SURFACE(equation));
    face->set_sense(sense);
    for (EDGE* edge : entities_of<EDGE>(face)) defineOnSurface(edge, replacement);
    body->twin() = adopted;
  });
}
