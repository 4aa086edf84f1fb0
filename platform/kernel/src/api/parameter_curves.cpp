#include "kernel/parameter_curves.h"

#include <algorithm>

#include "geometry/occt_geometry.h"
#include "geometry/parameter_curve_fit.h"
#include "geometry/spline_definition.h"
#include "geometry/trace.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/graph.h"

using namespace kernel;

namespace {

constexpr double kFitTolerance = 1e-8;
// The parameters spent on a pole's side: just enough to keep its two knots apart.
constexpr double kPoleStay = 4e-9;

// A coedge between the poles that it passes through.
using Traces = std::vector<Trace>;

bool canBeTraced(const COEDGE* coedge) {
  return equation_of<curve>(coedge->edge()) && equation_of<surface>(coedge->face());
}

Traces tracesOf(const COEDGE* coedge, const ParameterPlane& plane) {
  const EDGE* edge = coedge->edge();
  bounded_curve path(edge->geometry()->equation(), edge->curve_range());
  if (coedge->opposes_curve()) path.negate();
  const std::vector<double> cuts = plane.cutAtPoles(path);
  Traces traces;
  for (size_t i = 1; i < cuts.size(); ++i)
    traces.emplace_back(plane, bounded_curve(path.get_curve(), {cuts[i - 1], cuts[i]}));
  return traces;
}

// How far from the end of the trace before it this one is expected to start. A loop leaves a pole up to a whole turn
// from where it arrived, in the direction that keeps the face on its left.
double expectedLeap(const Trace& trace, int axis, const ParameterPlane& plane, bool clockwise) {
  constexpr double kOverHalfATurn = 0.501;
  const ParameterPlane::Pole* pole = trace.startPole();
  if (!pole || pole->axis == axis) return 0;
  const bool rises = (pole->value > plane.range(pole->axis).mid_pt()) == (pole->axis == 0);
  return (rises != clockwise ? kOverHalfATurn : -kOverHalfATurn) * plane.period(axis);
}

// Puts each trace on the turn where the one before it ends, and all as near to the surface's own range as they go.
void joinUp(const std::vector<Trace*>& ring, int axis, const ParameterPlane& plane, bool clockwise) {
  const auto turnsTo = [&](double value, double target) {
    return nearest_in_period(value, target, plane.period(axis)) - value;
  };
  SPAinterval extent = ring.front()->extent(axis);
  for (size_t i = 1; i < ring.size(); ++i) {
    const double expected = along(ring[i - 1]->end(), axis) + expectedLeap(*ring[i], axis, plane, clockwise);
    ring[i]->shift(axis, turnsTo(along(ring[i]->start(), axis), expected));
    extent |= ring[i]->extent(axis);
  }
  const double home = turnsTo(extent.mid_pt(), plane.range(axis).mid_pt());
  for (Trace* trace : ring) trace->shift(axis, home);
}

// The coedges are some of one loop, in its order.
std::vector<Traces> traceInTurn(const std::vector<COEDGE*>& coedges, const ParameterPlane& plane) {
  std::vector<Traces> traced;
  for (const COEDGE* coedge : coedges) traced.push_back(tracesOf(coedge, plane));
  std::vector<Trace*> ring;
  for (Traces& traces : traced) {
    for (Trace& trace : traces) ring.push_back(&trace);
  }
  const FACE* face = coedges.front()->face();
  const bool clockwise = face->geometry()->equation().left_handed_uv() != (face->sense() == REVERSED);
  for (int axis : {0, 1}) {
    if (plane.period(axis) > 0) joinUp(ring, axis, plane, clockwise);
  }
  return traced;
}

// Each trace but the first starts late, to leave time for the way along the pole's side.
gp_XY placeAt(const Traces& traces, double param) {
  size_t i = traces.size() - 1;
  while (i > 0 && param < traces[i].range().start_pt()) --i;
  if (i == 0) return traces[0].at(param);
  const SPAinterval& range = traces[i].range();
  const double since = param - range.start_pt();
  if (since < kPoleStay) return traces[i - 1].end() + (traces[i].start() - traces[i - 1].end()) * (since / kPoleStay);
  return traces[i].at(range.interpolate((since - kPoleStay) / (range.length() - kPoleStay)));
}

pcurve fitted(const Traces& traces, const ParameterPlane& plane) {
  const auto fits = [&](const gp_XY& a, const gp_XY& b) {
    return same_point(plane.pointAt(a), plane.pointAt(b), kFitTolerance);
  };
  const Trace& first = traces.front();
  const auto isOnChord = [&](double fraction) {
    return fits(first.start() + (first.end() - first.start()) * fraction,
                first.at(first.range().interpolate(fraction)));
  };
  std::vector<double> breaks = first.breaks();
  const auto spanIsOnChord = [&](double t) { return isOnChord((t - breaks.front()) / first.range().length()); };
  if (traces.size() == 1 && std::ranges::all_of(subdivide(breaks, 7), spanIsOnChord))
    return pcurve(fromOcct(*straightParameterCurve(first.start(), first.end(), first.range())), kFitTolerance);

  for (size_t i = 1; i < traces.size(); ++i) {
    std::vector<double> more = traces[i].breaks();
    more.front() += kPoleStay;
    breaks.insert(breaks.end(), more.begin(), more.end());
  }
  return pcurve(fromOcct(*fitParameterCurve([&](double t) { return placeAt(traces, t); }, breaks, fits)),
                kFitTolerance);
}

std::vector<COEDGE*> traceableCoedgesOf(const LOOP* loop) {
  std::vector<COEDGE*> coedges = loop->coedges();
  std::erase_if(coedges, [](const COEDGE* coedge) { return !canBeTraced(coedge); });
  return coedges;
}

}  // namespace

pcurve sg_pcurve_of_coedge(const COEDGE* coedge) {
  return guarded([&] {
    requireAlive(coedge);
    if (coedge->geometry()) return coedge->geometry()->equation();
    require(canBeTraced(coedge), GEOMETRY_DEGENERATE, "the coedge has no curve or no surface");
    const ParameterPlane plane(coedge->face()->geometry()->equation());
    if (plane.period(0) == 0 && plane.period(1) == 0) return fitted(tracesOf(coedge, plane), plane);

    const std::vector<COEDGE*> ring = traceableCoedgesOf(coedge->loop());
    const auto place = std::ranges::find(ring, coedge);
    require(place != ring.end(), API_BAD_ARGUMENT, "the coedge is not in its loop");
    return fitted(traceInTurn(ring, plane)[place - ring.begin()], plane);
  });
}

void sg_add_pcurves_to_entity(ENTITY* entity) {
  guarded([&] {
    for (const LOOP* loop : entities_of<LOOP>(entity)) {
      const std::vector<COEDGE*> ring = traceableCoedgesOf(loop);
      if (std::ranges::all_of(ring, &COEDGE::geometry)) continue;
      const ParameterPlane plane(loop->face()->geometry()->equation());
      const std::vector<Traces> traced = traceInTurn(ring, plane);
      for (size_t i = 0; i < ring.size(); ++i) {
        if (!ring[i]->geometry()) ring[i]->set_geometry(new PCURVE(fitted(traced[i], plane)));
      }
    }
  });
}
