/*
 * Makes edges from lines, ellipses, arcs, splines and arbitrary curves, and copies, splits and
 * reads existing ones. Most makers only describe a bounded curve in a lambda, which make() runs
 * and turns into an edge, so that errors in the description and in the making come back as one
 * outcome. Ellipses from all sources pass through ellipseStretch, which puts them into one
 * standard form before an edge is built.
 */
#include "kernel/edges.h"

#include "geometry/search.h"
#include "kernel/copy.h"
#include "runtime/errors.h"
#include "topology/edge_stretches.h"

using namespace kernel;

namespace {

template <class Stretch>
outcome make(EDGE*& edge, Stretch stretch) {
  // Cleared before the call, so that a failure leaves null and not an old pointer. On success
  // release() hands ownership to the caller.
  edge = nullptr;
  return apiCall([&] { edge = makeEdge(stretch()).release(); });
}

// Turns the angle at which a point is seen from the centre into the ellipse's parameter. With a
// ratio of 0.5, 45 degrees gives atan2(0.707, 0.354), about 63.4 degrees. As atan2 forgets whole
// turns, the result is moved to the turn nearest the angle, so 405 degrees gives about 423.4.
double paramAtPolarAngle(double angle, double ratio) {
  return nearest_in_period(std::atan2(std::sin(angle), ratio * std::cos(angle)), angle, SPA_2PI);
}

// The same points on an ellipse whose major axis is the longer one and lies exactly in its plane.
bounded_curve ellipseStretch(ellipse oval, SPAinterval range) {
  constexpr double kLargestTilt = 1e-6;
  requireUsable(oval.major_axis.len(), oval.radius_ratio, range.start_pt(), range.end_pt());
  require(oval.minor_axis().len() > SPAresabs && !oval.major_axis.is_zero() && oval.radius_ratio > 0,
          GEOMETRY_DEGENERATE, "the ellipse has no width");
  const double rise = oval.major_axis % oval.normal;
  require(std::abs(rise) <= std::max(SPAresabs, kLargestTilt * oval.major_axis.len()), API_BAD_ARGUMENT,
          "the major axis is not in the ellipse's plane");
  // Takes out the small tilt allowed above, by removing the part of the axis that runs along the
  // unit normal.
  oval.major_axis -= oval.normal * rise;
  if (oval.circular()) oval.radius_ratio = 1;
  // The old minor axis becomes the major one. Its end was at parameter pi/2 and is now at 0, so
  // the range moves back a quarter turn: ratio 2 over pi/2 to pi becomes ratio 0.5 over 0 to pi/2.
  if (oval.radius_ratio > 1) {
    oval = {oval.centre, oval.normal, oval.minor_axis(), 1 / oval.radius_ratio};
    range = {range.start_pt() - SPA_PI / 2, range.end_pt() - SPA_PI / 2};
  }
  return {oval, {range.start_pt(), std::min(range.end_pt(), range.start_pt() + SPA_2PI)}};
}

bounded_curve wholeSpline(const bs3_curve& spline) { return {intcurve(spline), bs3_curve_range(spline)}; }

std::vector<double> cornersOf(const bounded_curve& stretch) {
  constexpr double kSlightestCorner = 1e-4;
  const curve& path = stretch.get_curve();
  const std::vector<double> samples = samplesOf(stretch);
  std::vector<double> corners;
  for (size_t i = 1; i + 1 < samples.size(); ++i) {
    // At a corner the derivative has two values, so it is taken just inside the spans on either
    // side. The first and last samples have a span on one side only and are not tested.
    const SPAvector before = path.eval_deriv(insideOf(samples[i - 1], samples[i]).end_pt());
    const SPAvector after = path.eval_deriv(insideOf(samples[i], samples[i + 1]).start_pt());
    if (angle_between(before, after) > kSlightestCorner) corners.push_back(samples[i]);
  }
  return corners;
}

}  // namespace

outcome api_mk_ed_line(const SPAposition& start, const SPAposition& end, EDGE*& edge) {
  return make(edge, [&] { return bounded_curve(straight(start, normalise(end - start)), {0, (end - start).len()}); });
}

outcome api_mk_ed_ellipse(const SPAposition& centre, const SPAunit_vector& normal, const SPAvector& major_axis,
                          double radius_ratio, double start_angle, double end_angle, EDGE*& edge) {
  return make(edge, [&] {
    requireUsable(start_angle, end_angle);
    // Raises the end by as many whole turns as bring it to the start or beyond: from 270 to 90
    // degrees, one turn is added and the arc ends at 450.
    if (end_angle < start_angle) end_angle += SPA_2PI * std::ceil((start_angle - end_angle) / SPA_2PI);
    return ellipseStretch({centre, normal, major_axis, radius_ratio},
                          {paramAtPolarAngle(start_angle, radius_ratio), paramAtPolarAngle(end_angle, radius_ratio)});
  });
}

outcome api_curve_arc_center_edge(const SPAposition& centre, const SPAposition& start, const SPAposition& end,
                                  const SPAunit_vector& normal, EDGE*& edge) {
  return make(edge, [&] {
    // The major axis points at the start, which therefore has parameter 0. When start and end
    // coincide the full circle stays.
    bounded_curve arc = ellipseStretch({centre, normal, start - centre}, {0, SPA_2PI});
    if (!same_point(start, end)) arc.set_parameter_range({0, arc.get_curve().param(end)});
    const double tolerance = toleranceAt(centre, toleranceAt(end, SPAresabs));
    // Cutting at the end's parameter does not prove that the end lies on the circle, so the arc's
    // own end is compared with it.
    require(same_point(arc.end_point(), end, 2 * tolerance), API_BAD_ARGUMENT, "the end is not on the circle");
    return arc;
  });
}

outcome api_mk_ed_bs3_curve(const bs3_curve& spline, EDGE*& edge) {
  return make(edge, [&] { return wholeSpline(spline); });
}

outcome api_mk_ed_int_ctrlpts(bs_curve_data data, double knot_tolerance, EDGE*& edge) {
  return make(edge, [&] {
    std::vector<double>& knots = data.knots;
    // Accepts knot vectors that leave out the outermost knot at each end, and repeats the first
    // and last. Four points of degree 3 with the six knots 0 0 0 1 1 1 get the eight knots 0 0 0 0
    // 1 1 1 1.
    if (!knots.empty() && data.form != bs_periodic && std::ssize(knots) == std::ssize(data.points) + data.degree - 1) {
      knots.insert(knots.begin(), knots.front());
      knots.push_back(knots.back());
    }
    return wholeSpline(bs3_curve_from_ctrlpts(std::move(data), knot_tolerance));
  });
}

outcome api_make_edge_from_curve(const curve& source, EDGE*& edge) {
  return make(edge, [&] {
    return is_ellipse(source) ? ellipseStretch(static_cast<const ellipse&>(source), source.param_range())
                              : bounded_curve(source, source.param_range());
  });
}

outcome api_edge(EDGE* source, EDGE*& copy) {
  ENTITY* made = nullptr;
  outcome result = api_down_copy_entity(source, made);
  copy = entity_cast<EDGE>(made);
  return result;
}

outcome api_split_edge_at_disc(const EDGE* edge, ENTITY_LIST& pieces) {
  return apiCall([&] {
    requireAlive(edge);
    const std::optional<bounded_curve> whole = get_bounded_curve(edge);
    if (!whole || !is_intcurve(whole->get_curve())) return;
    const Stretches smooth = cutAt(*whole, cornersOf(*whole), SPAresabs);
    // With no corner to cut at, the call succeeds and adds nothing to the list.
    if (smooth.size() == 1) return;
    // The pieces are held here until the last one is made, so a failure midway frees them and
    // leaves the caller's list as it was.
    std::vector<Held<EDGE>> made;
    for (const bounded_curve& stretch : smooth) made.push_back(makeEdge(stretch));
    for (Held<EDGE>& piece : made) pieces.add(piece.release());
  });
}

outcome api_get_curve_ends(const EDGE* edge, SPAposition& start, SPAposition& end) {
  return apiCall([&] {
    requireAlive(edge);
    start = edge->start_pos();
    end = edge->end_pos();
  });
}

outcome api_get_ellipse_parameters(const EDGE* edge, SPAposition& centre, SPAunit_vector& normal, SPAvector& major_axis,
                                   double& radius_ratio, double& start, double& end) {
  return apiCall([&] {
    const bounded_curve stretch = stretchOf(edge);
    require(is_ellipse(stretch.get_curve()), API_BAD_ARGUMENT, "the edge is not elliptical");
    const auto& oval = static_cast<const ellipse&>(stretch.get_curve());
    centre = oval.centre;
    normal = oval.normal;
    major_axis = oval.major_axis;
    radius_ratio = oval.radius_ratio;
    // These are parameters of the ellipse, not the polar angles that api_mk_ed_ellipse takes. The
    // two agree only on a circle or at the ends of the axes.
    start = stretch.start_param();
    end = stretch.end_param();
  });
}
