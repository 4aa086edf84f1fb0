/*
 * Turns edges into laws that follow their curves, and a position law back into an edge. The laws
 * read a copy of the edge's curve, placed in the world. A vector carried along a path is stepped
 * along it once, at construction, and later evaluations start from a stored step. The api
 * functions empty their result first and fill it last, so a failure on the way leaves it empty.
 */
#include <algorithm>

#include "geometry/occt_geometry.h"
#include "kernel/law.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "sweep/spline_fit.h"
#include "topology/graph.h"

using namespace kernel;
using namespace kernel::sweep;

namespace {

constexpr int kRotationSteps = 2048;

// In the world, with the edge's direction and parameters.
std::unique_ptr<curve> curveOf(const EDGE* edge) {
  requireAlive(edge);
  require(edge->geometry(), GEOMETRY_DEGENERATE, "an edge has no curve");
  std::unique_ptr<curve> copy = edge->geometry()->equation().copy();
  *copy *= get_owner_transf(edge);
  if (edge->sense() == REVERSED) copy->negate();
  return copy;
}

Heading headingOf(const curve_law& path, double x) {
  return {toOcct(path.evaluate(x)).XYZ(), direction(toOcct(path.derivative(x)).XYZ())};
}

SPAvector transportedAlong(const curve_law& path, const SPAvector& vector, double from, double to) {
  return fromOcct(gp_Vec(transported(toOcct(vector).XYZ(), headingOf(path, from), headingOf(path, to))));
}

law_ptr railOf(const EDGE* edge, const law_ptr& axis) {
  const curve_law_ptr path = make_curve_law(edge);
  // With an axis, the rail is the unit vector across both the axis and the path's tangent; without
  // one, the zero vector names no starting direction.
  if (axis) return make_law<norm_law>(make_law<cross_law>(axis, make_law<dcurve_law>(path)));
  return make_law<min_rotation_law>(path, make_law<vector_law>(SPAvector()),
                                    make_law<constant_law>(edge->start_param()),
                                    make_law<constant_law>(edge->end_param()));
}

}  // namespace

SPAvector curve_law::evaluate(double x) const { return path_->eval_position(x) - SPAposition(); }
SPAvector curve_law::derivative(double x) const { return path_->eval_deriv(x); }

curve_law_ptr make_curve_law(const EDGE* edge) { return make_law<curve_law>(curveOf(edge)); }

SPAvector twist_path_law::evaluate(double x) const {
  return fromOcct(gp_Vec(turned(toOcct(field_->evaluate(x)).XYZ(), headingOf(*path_, x).tangent, angle_->eval(x))));
}

min_rotation_law::min_rotation_law(curve_law_ptr path, const law_ptr& initial, const law_ptr& start, const law_ptr& end)
    : path_(std::move(path)), range_(start->eval(0), end->eval(0)) {
  // Both limits are read once, at 0, so they should be constant laws. The length must be positive
  // because evaluate divides by it.
  require(range_.finite() && range_.length() > 0, API_BAD_ARGUMENT, "the law has no range");
  const SPAunit_vector tangent = normalise(path_->derivative(range_.start_pt()));
  // Keeps the part of the initial direction that is square to the tangent: (0.6, 0, 0.8) with
  // tangent (0, 0, 1) leaves (0.6, 0, 0). A direction along the tangent leaves nothing, and some
  // perpendicular serves instead.
  const SPAvector across = tangent * (normalise(initial->evaluate(range_.start_pt())) * tangent);
  steps_.push_back(across.is_zero(1e-6) ? make_ortho(tangent) : normalise(across));
  // Leaves kRotationSteps + 1 vectors, so that the end of the range has an entry too.
  for (double i = 0; i < kRotationSteps; ++i) {
    steps_.push_back(transportedAlong(*path_, steps_.back(), range_.interpolate(i / kRotationSteps),
                                      range_.interpolate((i + 1) / kRotationSteps)));
  }
}

SPAvector min_rotation_law::evaluate(double x) const {
  // On a range of 0 to 4, x = 1.001 gives step 512, whose vector is carried from 1 to 1.001. Only
  // the step is clamped: an x outside the range is reached from the nearer end.
  const double step = std::floor((range_.clamp(x) - range_.start_pt()) / range_.length() * kRotationSteps);
  requireUsable(step);
  return transportedAlong(*path_, steps_[size_t(step)], range_.interpolate(step / kRotationSteps), x);
}

outcome api_edge_law(const law_ptr& position, double start, double end, EDGE*& edge) {
  edge = nullptr;
  return apiCall([&] {
    requireUsable(start, end);
    require(position && start < end, API_BAD_ARGUMENT, "an edge needs a law and a range");
    const CurveFunction point = [&](double t) { return toOcct(position->evaluate(std::lerp(start, end, t))).XYZ(); };
    const Handle(Geom_BSplineCurve) spline = fitCurve(point, {}, std::max(SPAresabs, 1e-7));
    TColStd_Array1OfReal knots = spline->Knots();
    // The curve is fitted over 0 to 1. Moving the knots gives the edge the law's own parameters:
    // for 2 to 6, a knot at 0.25 goes to 3. This must come before the curve is evaluated at start
    // and end.
    for (double& knot : knots) knot = std::lerp(start, end, knot);
    spline->SetKnots(knots);

    const intcurve equation(fromOcct(*spline));
    const SPAposition first = equation.eval_position(start), last = equation.eval_position(end);
    VERTEX* from = makeVertex(first);
    edge = new EDGE(from, same_point(first, last) ? from : makeVertex(last), new CURVE(equation), FORWARD,
                    EDGE_cvty_unknown, {start, end});
  });
}

outcome api_make_rails(ENTITY* path, std::vector<law_ptr>& rails, const law_ptr& axis,
                       const std::vector<law_ptr>& given) {
  rails.clear();
  return apiCall([&] {
    requireAlive(path);
    std::vector<law_ptr> made;
    for (const EDGE* edge : entities_of<EDGE>(path)) {
      const size_t index = made.size();
      // A given rail wins by its edge's position; a null or absent one is made here.
      made.push_back(index < given.size() && given[index] ? given[index] : railOf(edge, axis));
    }
    require(!made.empty(), SWEEP_BAD_PATH, "the path has no edges");
    rails = std::move(made);
  });
}

double edge_min_radius_curv(const EDGE* edge) {
  const std::unique_ptr<curve> equation = curveOf(edge);
  const SPAinterval range = edge->param_range();
  // Negated, because the search finds a minimum: a greatest curvature of 4 gives -4 here and a
  // radius of 0.25.
  const auto flatness = [&](double t) { return -equation->eval_curvature(range.interpolate(t)).len(); };
  const double sharpest = -flatness(minimizeBySteps(flatness, 8 * int(equation->sample_params(range).size())));
  return sharpest > 0 ? 1 / sharpest : SPA_INFINITY;
}
