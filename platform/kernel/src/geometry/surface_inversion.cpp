// Finds the parameters of a point on a spline surface: a coarse grid names the places to look, Newton's method does
// the rest.

#include <algorithm>

#include "geometry/occt_geometry.h"
#include "geometry/search.h"
#include "geometry/spline_definition.h"
#include "kernel/bs3_surface.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

using Grid = bs3_surface::definition::Grid;

// A point this near cannot be bettered.
constexpr double kOnSurface = 1e-9;

struct Candidate {
  SPApar_pos uv;
  double distance = SPA_INFINITY;

  // Of two that are as good, the first stays.
  void improve(const Candidate& other) {
    if (other.distance < distance - kOnSurface) *this = other;
  }
};

// The middles of small cells: a start on the boundary could be a pole, where no direction leads downhill.
std::vector<double> gridLines(const bs_basis& basis) {
  const std::vector<double> knots = distinctKnots(basis.knots);
  const int spans = static_cast<int>(knots.size()) - 1;
  std::vector<double> lines = subdivide(knots, std::clamp(48 / spans, 2, 4 * basis.degree));
  for (size_t i = 1; i < lines.size(); ++i) lines[i - 1] = (lines[i - 1] + lines[i]) / 2;
  lines.pop_back();
  return lines;
}

const Grid& gridOf(const bs3_surface::definition& shared) {
  std::call_once(shared.gridMade, [&] {
    Grid grid{gridLines(shared.data.u), gridLines(shared.data.v)};
    for (double u : grid.u) {
      for (double v : grid.v) grid.points.push_back(fromOcct(shared.evaluator->Value(u, v)));
    }
    shared.grid = std::move(grid);
  });
  return shared.grid;
}

// The grid points that are no farther from the point than their neighbours, nearest first.
std::vector<Candidate> startsFor(const SPAposition& point, const Grid& grid) {
  constexpr size_t kMostStarts = 8;
  const size_t rows = grid.u.size();
  const size_t columns = grid.v.size();
  std::vector<double> squared;
  squared.reserve(grid.points.size());
  for (const SPAposition& p : grid.points) squared.push_back((p - point).len_sq());

  std::vector<Candidate> starts;
  for (size_t k = 0; k < squared.size(); ++k) {
    const size_t i = k / columns;
    const size_t j = k % columns;
    const bool bettered = (i > 0 && squared[k - columns] < squared[k]) || (j > 0 && squared[k - 1] < squared[k]) ||
                          (i + 1 < rows && squared[k + columns] < squared[k]) ||
                          (j + 1 < columns && squared[k + 1] < squared[k]);
    if (!bettered) starts.push_back({{grid.u[i], grid.v[j]}, std::sqrt(squared[k])});
  }
  std::ranges::stable_sort(starts, {}, &Candidate::distance);
  starts.resize(std::min(starts.size(), kMostStarts));
  return starts;
}

bool leaves(const SPAinterval& range, double param, double step) {
  return (param <= range.start_pt() && step < 0) || (param >= range.end_pt() && step > 0);
}

// Newton's step towards the foot of the point; along the boundary when the foot lies beyond it.
SPApar_vec stepTowards(const SPAposition& point, const surface_point& at, const SPApar_pos& uv,
                       const SPApar_box& range) {
  const SPAvector gap = point - at.position;
  const double pullU = gap % at.du;
  const double pullV = gap % at.dv;
  // Where the distance is not convex, the tangent plane alone gives a step that leads downhill.
  const auto stiffness = [&](const SPAvector& first, const SPAvector& second) {
    const double full = first.len_sq() - gap % second;
    return full > 0 ? full : first.len_sq();
  };
  const double uu = stiffness(at.du, at.duu);
  const double vv = stiffness(at.dv, at.dvv);
  const double uvTerm = at.du % at.dv - gap % at.duv;
  const double determinant = uu * vv - uvTerm * uvTerm;

  const bool movesU = uu > 0 && !leaves(range.u_range(), uv.u, pullU);
  const bool movesV = vv > 0 && !leaves(range.v_range(), uv.v, pullV);
  if (movesU && movesV && determinant > 1e-12 * uu * vv) {
    const SPApar_vec step{(vv * pullU - uvTerm * pullV) / determinant, (uu * pullV - uvTerm * pullU) / determinant};
    if (!leaves(range.u_range(), uv.u, step.du) && !leaves(range.v_range(), uv.v, step.dv)) return step;
  }
  return {movesU ? pullU / uu : 0, movesV ? pullV / vv : 0};
}

Candidate descend(const SPAposition& point, const bs3_surface& bs, const SPApar_pos& start, const SPApar_box& range) {
  constexpr int kMaxEvaluations = 200;
  const auto inRange = [&](const SPApar_pos& uv) {
    return SPApar_pos{range.u_range().clamp(uv.u), range.v_range().clamp(uv.v)};
  };
  const double noise = 1e-15 * (1 + (point - SPAposition()).len());

  Candidate best{inRange(start)};
  SPApar_vec step;
  SPAposition reached = point;
  for (int evaluation = 0; evaluation < kMaxEvaluations; ++evaluation) {
    const SPApar_pos uv = inRange(best.uv + step);
    const surface_point at = bs3_surface_eval(bs, uv);
    const double distance = distance_to_point(at.position, point);
    if (distance > best.distance * (1 + 1e-15) + noise) {
      step = step * 0.5;
      continue;
    }
    best = {uv, distance};
    if (same_point(at.position, reached, 100 * noise)) break;
    reached = at.position;
    step = stepTowards(point, at, uv, range);
  }
  return best;
}

// The stretch between creases that holds the parameter, and its neighbours.
std::vector<SPAinterval> smoothStretchesAround(const bs_basis& basis, double param) {
  std::vector<double> creases;
  for (int i = 1; i <= basis.count; ++i) {
    if (basis.knots[i] == basis.knots[i + basis.degree - 1]) creases.push_back(basis.knots[i]);
  }
  const std::ptrdiff_t after = std::ranges::upper_bound(creases, param) - creases.begin();
  std::vector<SPAinterval> stretches;
  for (auto i = std::max<std::ptrdiff_t>(after - 1, 1); i <= after + 1 && i < std::ssize(creases); ++i) {
    stretches.push_back(insideOf(creases[i - 1], creases[i]));
  }
  return stretches;
}

// A descent stalls on a crease, so it is taken up again in each smooth part nearby.
Candidate acrossCreases(const SPAposition& point, const bs3_surface& bs, Candidate best) {
  const SPApar_pos stalled = best.uv;
  const std::vector<SPAinterval> alongU = smoothStretchesAround(bs.get().data.u, stalled.u);
  const std::vector<SPAinterval> alongV = smoothStretchesAround(bs.get().data.v, stalled.v);
  if (alongU.size() == 1 && alongV.size() == 1) return best;
  for (const SPAinterval& u : alongU) {
    for (const SPAinterval& v : alongV) best.improve(descend(point, bs, stalled, {u, v}));
  }
  return best;
}

}  // namespace

SPApar_pos bs3_surface_invert(const SPAposition& point, const bs3_surface& bs, std::optional<SPApar_pos> guess) {
  requireUsable(point.x(), point.y(), point.z());
  const SPApar_box range = bs3_surface_range(bs);
  Candidate best;
  if (guess) best = descend(point, bs, *guess, range);
  if (best.distance <= kClosureFound) return best.uv;
  for (const Candidate& start : startsFor(point, gridOf(bs.get()))) {
    best.improve(descend(point, bs, start.uv, range));
    if (best.distance <= kOnSurface) return best.uv;
  }
  return acrossCreases(point, bs, best).uv;
}
