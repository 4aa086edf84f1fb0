// Patches of analytic surfaces as splines of exactly their shape.

#include "geometry/surface_patch.h"

#include <algorithm>

#include "geometry/occt_geometry.h"
#include "geometry/revolution.h"
#include "geometry/spline_definition.h"
#include "kernel/bs3_surface.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

// The curve that is turned about the axis, as control points of radius and height. Each point
// needs a weight at the same index.
struct Profile {
  bs_basis basis;
  std::vector<Meridian> points;
  std::vector<double> weights;
};

// Degree 1 with two control points and each end knot doubled: the range [2, 5] gives the knots 2,
// 2, 5, 5.
bs_basis linearBasis(const SPAinterval& range) {
  return {1, bs_open, 2, {range.start_pt(), range.start_pt(), range.end_pt(), range.end_pt()}};
}

// Between its knots a rational arc runs up to radius * span^3 / 240 ahead of the angle, or behind it.
double widestSpan(double radius, double tolerance) {
  constexpr double kNarrowest = SPA_PI / 64;
  // Solving that bound for the span with 100 in place of 240 leaves a margin: radius 1 and
  // tolerance 0.001 give a span of about 0.46 and a deviation of about 0.0004. No tolerance means
  // the narrowest span, an infinite one a quarter turn.
  return tolerance > 0 ? std::clamp(std::cbrt(100 * tolerance / radius), kNarrowest, SPA_PI / 2) : kNarrowest;
}

// The product of profile and arc: weights multiply, and v runs fastest because the arc is the
// inner loop. reverseV relies on that order. The largest radius sets the spans, as the deviation
// grows with it.
bs_surface_data turn(const Revolution& frame, const Profile& profile, const SPAinterval& angles, double tolerance) {
  const double radius = std::ranges::max(profile.points, {}, &Meridian::radius).radius;
  const UnitArc arc(angles, widestSpan(radius, tolerance));
  bs_surface_data data{profile.basis, arc.basis};
  for (size_t i = 0; i < profile.points.size(); ++i) {
    for (const UnitArc::Node& node : arc.nodes) {
      data.points.push_back(frame.centre + frame.offset(profile.points[i], frame.x * node.x + frame.y * node.y));
      data.weights.push_back(profile.weights[i] * node.weight);
    }
  }
  return data;
}

// Four corners define a flat patch exactly. The weights stay empty, which reverseV has to allow
// for.
bs_surface_data planePatch(const surface& source, const SPApar_box& range) {
  bs_surface_data data{linearBasis(range.u_range()), linearBasis(range.v_range())};
  for (double u : {range.low().u, range.high().u}) {
    for (double v : {range.low().v, range.high().v}) data.points.push_back(source.eval_position({u, v}));
  }
  return data;
}

// Radius and height are linear in u, so two profile points of equal weight are enough.
bs_surface_data conePatch(const cone& source, const SPApar_box& range, double tolerance) {
  Profile profile{linearBasis(range.u_range()), {}, {1, 1}};
  for (double u : {range.low().u, range.high().u}) profile.points.push_back({source.radius_at(u), source.height_at(u)});
  return turn(Revolution(source), profile, range.v_range(), tolerance);
}

bs_surface_data tubePatch(const Tube& tube, const SPApar_box& range, double tolerance) {
  const UnitArc arc(range.u_range(), widestSpan(tube.radius, tolerance));
  Profile profile{arc.basis};
  for (const UnitArc::Node& node : arc.nodes) {
    profile.points.push_back(tube.at(node.x, node.y));
    profile.weights.push_back(node.weight);
  }
  return turn(tube.frame, profile, range.v_range(), tolerance);
}

bs_surface_data analyticPatch(const surface& source, const SPApar_box& range, double tolerance) {
  require(range.finite() && range.u_range().length() > 0 && range.v_range().length() > 0, API_BAD_ARGUMENT,
          "the patch is empty or has no end");
  switch (source.type()) {
    case cone_type: return conePatch(static_cast<const cone&>(source), range, tolerance);
    case sphere_type: return tubePatch(Tube(static_cast<const sphere&>(source)), range, tolerance);
    case torus_type: return tubePatch(Tube(static_cast<const torus&>(source)), range, tolerance);
    default: return planePatch(source, range);
  }
}

// Maps v to -v, which turns du x dv round. Knots must rise, so they are both reversed and negated:
// 1, 1, 4, 4 becomes -4, -4, -1, -1.
void reverseV(bs_surface_data& data) {
  std::ranges::reverse(data.v.knots);
  // Subtracting from 0 keeps a zero knot from becoming negative zero.
  for (double& knot : data.v.knots) knot = 0 - knot;
  for (int i = 0; i < data.u.count; ++i) {
    std::ranges::reverse(std::span(data.points).subspan(data.index(i, 0), data.v.count));
    if (!data.weights.empty()) std::ranges::reverse(std::span(data.weights).subspan(data.index(i, 0), data.v.count));
  }
}

}  // namespace

// Only the shape matters here, so the infinite tolerance allows the widest spans. A left-handed
// surface already has du x dv against its normal, hence it is reversed only when that differs from
// what was asked.
bs3_surface kernel::exactPatchOf(const surface& analytic, const SPApar_box& range, bool reversed) {
  bs_surface_data data = analyticPatch(analytic, range, SPA_INFINITY);
  if (analytic.left_handed_uv() != reversed) reverseV(data);
  return bs3_surface_from_ctrlpts(std::move(data), 0);
}

// A spline is handed over whole, whatever the region or its subset range.
bs3_surface bs3_surface_make_sur(const surface& source, const SPAbox& region) {
  if (is_spline(source)) return static_cast<const spline&>(source).sur();
  return exactPatchOf(source, source.param_range(region), false);
}

bs3_surface bs3_surface_make_approx(const surface& source, const SPApar_box& range, double tolerance) {
  if (!is_spline(source)) return bs3_surface_from_ctrlpts(analyticPatch(source, range, tolerance), 0);
  const bs3_surface& whole = static_cast<const spline&>(source).sur();
  // A temporary spline lends its param_range: an open direction is cut to the knots, while a
  // periodic one keeps a finite range that crosses the seam.
  spline limited(whole);
  limited.subset_range = range;
  const SPApar_box kept = limited.param_range();
  if (kept == source.natural_range()) return whole;
  require(kept.u_range().length() > 0 && kept.v_range().length() > 0, API_BAD_ARGUMENT, "the patch is empty");
  return guarded([&] {
    const Handle(Geom_BSplineSurface) patch = toOcct(whole);
    patch->Segment(kept.low().u, kept.high().u, kept.low().v, kept.high().v);
    return fromOcct(*patch);
  });
}
