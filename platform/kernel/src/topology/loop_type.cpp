/*
 * Classifies a loop by the path it traces in the parameter space of its face's surface. Poles on
 * the loop are found first, then points along its edges become a continuous track of parameters. A
 * track that ends a period away from its start winds round the surface and separates it; otherwise
 * the sign of the enclosed area, read with the face's sense, tells a periphery from a hole.
 */
#include <algorithm>

#include "kernel/containment.h"
#include "runtime/errors.h"
#include "topology/graph.h"

using namespace kernel;

namespace {

constexpr double kPoleTolerance = 1e-6;

bool touches(const LOOP& loop, const SPAposition& point) {
  return std::ranges::any_of(loop.coedges(), [&](const COEDGE* coedge) {
    const EDGE* edge = coedge->edge();
    // An edge without a curve is a single point, so its start stands for all of it.
    const SPAposition nearest = edge->geometry()
                                    ? edge->geometry()->equation().closest_point(point, edge->curve_range()).position
                                    : edge->start_pos();
    return same_point(nearest, point, kPoleTolerance);
  });
}

// The u of each apex or pole that the loop passes.
std::vector<double> polesOn(const LOOP& loop, const surface& carrier) {
  std::vector<double> poles;
  // Poles are sought only where v goes round and u does not, as on a sphere or cone; a torus
  // closes both ways and has none.
  if (!carrier.closed_v() || carrier.closed_u()) return poles;
  const SPApar_box range = carrier.natural_range();
  for (double u : {range.u_range().start_pt(), range.u_range().end_pt()}) {
    // An infinite end has no point to pass through, and an end that still has a parameter line is
    // no pole.
    if (!std::isfinite(u) || carrier.v_param_line(u)) continue;
    if (touches(loop, carrier.eval_position({u, range.v_range().start_pt()}))) poles.push_back(u);
  }
  return poles;
}

// Points along the loop. They keep clear of its vertices, which may be poles.
std::vector<SPAposition> pointsAlong(const LOOP& loop) {
  constexpr int kSteps = 8;
  std::vector<SPAposition> points;
  for (const COEDGE* coedge : loop.coedges()) {
    const EDGE* edge = coedge->edge();
    if (!edge->geometry()) continue;
    const curve& path = edge->geometry()->equation();
    const std::vector<double> samples = path.sample_params(edge->curve_range());
    const size_t first = points.size();
    for (size_t i = 1; i < samples.size(); ++i) {
      // Samples sit in the middle of each eighth, at 1/16, 3/16 and so on to 15/16, so neither end
      // is hit.
      for (int step = 0; step < kSteps; ++step)
        points.push_back(path.eval_position(std::lerp(samples[i - 1], samples[i], (step + 0.5) / kSteps)));
    }
    // Only the points this coedge added are turned, so the whole list follows the loop's
    // direction.
    if (coedge->opposes_curve()) std::reverse(points.begin() + first, points.end());
  }
  return points;
}

// The points' parameters, carried on over seams, with the first point once more at the end.
std::vector<SPApar_pos> trackOf(std::vector<SPAposition> points, const surface& carrier) {
  const SPApar_box range = carrier.natural_range();
  points.push_back(points.front());
  std::vector<SPApar_pos> track;
  for (const SPAposition& point : points) {
    SPApar_pos uv = carrier.param(point);
    // With a period of 6.283, a u of 0.1 after 6.2 becomes 6.383, so crossing the seam is a small
    // step and not a jump back.
    if (!track.empty() && carrier.closed_u()) uv.u = nearest_in_period(uv.u, track.back().u, range.u_range().length());
    if (!track.empty() && carrier.closed_v()) uv.v = nearest_in_period(uv.v, track.back().v, range.v_range().length());
    track.push_back(uv);
  }
  return track;
}

// Positive for a track that runs anticlockwise. A stretch along u = `baseline` adds nothing.
double areaWithin(const std::vector<SPApar_pos>& track, double baseline) {
  double area = 0;
  // Sums the mean u times the step in v. The unit square run anticlockwise from the origin gives 1
  // with baseline 0, all of it from the side at u = 1.
  for (size_t i = 1; i < track.size(); ++i)
    area += ((track[i - 1].u + track[i].u) / 2 - baseline) * (track[i].v - track[i - 1].v);
  return area;
}

loop_type typeOf(const LOOP& loop, const FACE& face) {
  const surface& carrier = face.geometry()->equation();
  const std::vector<double> poles = polesOn(loop, carrier);
  const std::vector<SPAposition> points = pointsAlong(loop);
  // No points means no edge has a curve: the loop is a mere point, either on a pole or somewhere
  // inside the face.
  if (points.empty()) return poles.empty() ? loop_hole : loop_pole_separation;
  if (poles.size() == 2) return loop_periphery;

  // At a pole v may take any value, so a loop through one never winds.
  const std::vector<SPApar_pos> track = trackOf(points, carrier);
  const SPApar_vec drift = poles.empty() ? track.back() - track.front() : SPApar_vec();
  // The track ends on its first point again, so the drift is zero or whole periods, and half a
  // period tells them apart.
  const bool windsInU = std::abs(drift.du) > carrier.natural_range().u_range().length() / 2;
  const bool windsInV = std::abs(drift.dv) > carrier.natural_range().v_range().length() / 2;
  if (windsInU) return windsInV ? loop_uv_separation : loop_u_separation;
  if (windsInV) return loop_v_separation;

  // Through a pole, v can jump; measuring from the pole's u keeps that jump from counting. Without
  // one, the track closes and the baseline makes no difference.
  const bool anticlockwise = areaWithin(track, poles.empty() ? track.front().u : poles.front()) > 0;
  // A left-handed surface and a reversed face each mirror the view, and together they cancel.
  const bool seenFromBehind = carrier.left_handed_uv() != (face.sense() == REVERSED);
  return anticlockwise != seenFromBehind ? loop_periphery : loop_hole;
}

}  // namespace

outcome api_loop_type(LOOP* loop, loop_type& type) {
  return apiCall([&] {
    requireAlive(loop);
    require(loop->face() && loop->face()->geometry(), API_BAD_ARGUMENT, "the loop lies on no surface");
    type = typeOf(*loop, *loop->face());
  });
}
