/*
 * Evaluates, boxes, samples, transforms and inverts lines, ellipses and splines. The algorithms
 * that all curves share build on these methods: sample_params sets the pieces for their searches
 * and lengths, and nearest_param is the base of param. Lines find the nearest parameter in closed
 * form, ellipses do where they can, and splines hand the question back to closest_point, which
 * searches from the samples. A spline may also keep the surface and the curve on it that it was
 * fitted to, and changes to the one must be made to the other.
 */
#include <algorithm>
#include <array>

#include <Approx_CurveOnSurface.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/revolution.h"
#include "geometry/spline_definition.h"
#include "kernel/curve.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

// The other curve, if it is of the same class and limited alike.
template <class Curve>
const Curve* comparable(const Curve& c, const curve& other) {
  // The type is compared first, which is what makes the cast valid. A null result makes the
  // callers' comparisons false.
  return other.type() == c.type() && other.subset_range == c.subset_range ? static_cast<const Curve*>(&other) : nullptr;
}

// The number of samples grows with the turns in the range, so this keeps a huge range from asking
// for a huge vector. Open splines pass an infinite period, which leaves just the test of the ends.
void requireFewTurns(const SPAinterval& range, double period) {
  constexpr double kMostTurns = 1000;
  requireUsable(range.start_pt(), range.end_pt());
  require(range.length() <= kMostTurns * period, API_BAD_ARGUMENT, "the range goes round the curve too often");
}

}  // namespace

bool straight::operator==(const curve& other) const {
  const straight* line = comparable(*this, other);
  return line && root_point == line->root_point && direction == line->direction && param_scale == line->param_scale;
}

straight& straight::operator*=(const SPAtransf& transform) {
  // The scale comes first, since it needs the direction from before the transform. It keeps
  // parameters in place: the point at t goes to the image of the point at t. Under a shear the
  // stretch depends on the direction, so it is measured along the line.
  param_scale *= transform.shear() ? (SPAvector(direction) * transform).len() : transform.scaling();
  root_point *= transform;
  direction *= transform;
  return *this;
}

curve_point straight::eval(double param) const {
  return {root_point + direction * (param * param_scale), direction * param_scale, {}};
}

SPAinterval straight::param_range(const SPAbox& region) const {
  // The extent is measured along the line, and dividing by the scale turns it into parameters: at
  // a scale of 2, a box from 0 to 10 along the line gives 0 to 5.
  return param_range() & region.extent_along(root_point, direction / param_scale);
}

// The matrix sends the x axis to the line's derivative and flattens the other two. Its determinant
// is zero, so the transform keeps it as given.
SPAbox straight::bound(const SPAinterval& range) const {
  // The range, laid on the x axis and mapped onto the line; unlike its end points, that copes with missing ends.
  return SPAbox(range, SPAinterval(0), SPAinterval(0)) *
         SPAtransf(SPAmatrix(direction * param_scale, {}, {}), root_point - SPAposition());
}

std::vector<double> straight::sample_params(const SPAinterval& range) const {
  return {range.start_pt(), range.end_pt()};
}

double straight::nearest_param(const SPAposition& point) const {
  return (point - root_point) % direction / param_scale;
}

bool ellipse::operator==(const curve& other) const {
  const ellipse* e = comparable(*this, other);
  return e && centre == e->centre && normal == e->normal && major_axis == e->major_axis &&
         radius_ratio == e->radius_ratio;
}

ellipse& ellipse::operator*=(const SPAtransf& transform) {
  // A shear would leave the axes no longer perpendicular, and the fields could not describe the
  // result.
  requireSimilarity(transform);
  centre *= transform;
  major_axis *= transform;
  normal *= transform;
  // The minor axis follows from the normal and the major axis, and a mirror would turn it the
  // wrong way. Mirroring a circle in its own plane reverses the normal; turning it back leaves
  // each point at its old parameter.
  if (transform.reflect()) normal = -normal;
  return *this;
}

// The parameter is not the polar angle: it weighs the two axes, so it is 0 at the end of the major
// axis and a quarter turn at that of the minor. The second derivative is simply the radius turned
// round.
curve_point ellipse::eval(double param) const {
  const SPAvector minor = minor_axis();
  const SPAvector radius = major_axis * std::cos(param) + minor * std::sin(param);
  return {centre + radius, minor * std::cos(param) - major_axis * std::sin(param), -radius};
}

SPAbox ellipse::bound(const SPAinterval& range) const {
  if (range.empty()) return {};
  const SPAinterval arc = range.length() < SPA_2PI ? range : natural_range();
  SPAbox box(eval_position(arc.start_pt()), eval_position(arc.end_pt()));
  const SPAvector minor = minor_axis();
  for (int axis = 0; axis < 3; ++axis) {
    // A coordinate follows a cos t + b sin t, which peaks at atan2(b, a) and is least half a turn
    // on.
    const double highest = std::atan2(minor.component(axis), major_axis.component(axis));
    for (double extreme : {highest, highest + SPA_PI}) {
      // The extreme is moved by whole turns towards the arc before the test. On an arc from 5 to
      // 7, the extreme at 0 counts because it is also at about 6.28.
      if (arc.contains(nearest_in_period(extreme, arc.mid_pt(), SPA_2PI))) box |= eval_position(extreme);
    }
  }
  return box;
}

std::vector<double> ellipse::sample_params(const SPAinterval& range) const {
  constexpr double kWidestPiece = SPA_PI / 8;
  requireFewTurns(range, SPA_2PI);
  // A full turn gives 16 pieces. A range of no length still gives one, so that callers get both
  // ends.
  return subdivide(std::array{range.start_pt(), range.end_pt()},
                   std::max(1, static_cast<int>(std::ceil(range.length() / kWidestPiece))));
}

double ellipse::nearest_param(const SPAposition& point) const {
  const SPAvector offset = point - centre;
  // For a point of the ellipse the products are the squared axis lengths times sine and cosine,
  // and dividing by the squared ratio makes the factors equal. With axes of 2 and 1 they are 4 cos
  // t and sin t / 0.25 = 4 sin t.
  const double angle = std::atan2(offset % minor_axis() / (radius_ratio * radius_ratio), offset % major_axis);
  const double param = angle < 0 ? angle + SPA_2PI : angle;
  // That is exact on a circle, and for a point of the ellipse itself.
  if (circular() || same_point(eval_position(param), point, 1e-13 * GetMajorAxisLength())) return param;
  // Off the ellipse that angle is in general not the foot of the perpendicular, so the whole turn
  // is searched.
  return closest_point(point, natural_range()).param;
}

intcurve::intcurve(bs3_curve bs, double fit) : cur_(std::move(bs)), fitol_(fit) {
  require(static_cast<bool>(cur_), API_BAD_ARGUMENT, "there is no spline curve");
}

// Fits a spline in space to the curve on the surface and keeps both. The stored tolerance is the
// error that the fit reports, not the one asked for, since Open CASCADE can return a result that
// misses its target.
intcurve::intcurve(par_int_cur on_surface) : par_cur_(std::move(on_surface)) {
  constexpr double kFit = 1e-8;
  constexpr int kMaxDegree = 11;
  constexpr int kMaxSpans = 2000;
  const SPAinterval range = bs2_curve_range(par_cur_->pcur);
  guarded([&] {
    Approx_CurveOnSurface fit(new Geom2dAdaptor_Curve(toOcct(par_cur_->pcur)),
                              new GeomAdaptor_Surface(toOcct(par_cur_->surf)), range.start_pt(), range.end_pt(), kFit);
    fit.Perform(kMaxSpans, kMaxDegree, GeomAbs_C1, true);
    require(fit.HasResult() && !fit.Curve3d().IsNull(), GEOMETRY_DEGENERATE, "the curve on the surface has no fit");
    cur_ = fromOcct(*fit.Curve3d());
    fitol_ = fit.MaxError3d();
  });
}

bool intcurve::operator==(const curve& other) const {
  const intcurve* c = comparable(*this, other);
  return c && cur_ == c->cur_ && par_cur_ == c->par_cur_;
}

// The curve on the surface lives in the surface's parameters, so it stays as it is while its
// surface moves. The fit error is a distance and grows with the scale.
intcurve& intcurve::operator*=(const SPAtransf& transform) {
  bs3_curve_trans(cur_, transform);
  if (par_cur_) bs3_surface_trans(par_cur_->surf, transform);
  fitol_ *= transform.scaling();
  return *this;
}

std::vector<double> intcurve::sample_params(const SPAinterval& range) const {
  const SPAinterval whole = natural_range();
  requireFewTurns(range, closed() ? whole.length() : SPA_INFINITY);
  const auto turnOf = [&](double t) { return closed() ? std::floor((t - whole.start_pt()) / whole.length()) : 0; };
  const std::vector<double> knots = distinctKnots(bs3_curve_to_array(cur_).knots);
  // Drawn in by a hair, so that a knot at an end of the range is not added beside that end and no
  // piece of almost no length arises.
  const SPAinterval inside = range.enlarged(-1e-12 * whole.length());
  const double firstTurn = turnOf(range.start_pt());

  std::vector<double> breaks{range.start_pt()};
  for (int turn = 0; turn <= turnOf(range.end_pt()) - firstTurn; ++turn) {
    // On a closed curve the first knot of a turn is the last one of the turn before, so it is left
    // out. With knots 0, 0.5 and 1 and a range from 0.8 to 2.3, the breaks between are 1, 1.5 and
    // 2.
    for (size_t i = closed() ? 1 : 0; i < knots.size(); ++i) {
      const double knot = knots[i] + (firstTurn + turn) * whole.length();
      if (inside.contains(knot)) breaks.push_back(knot);
    }
  }
  breaks.push_back(range.end_pt());
  const int degree = bs3_curve_degree(cur_);
  // Spans of degree 1 are straight and need no division. Others get enough pieces for about 24 in
  // all, but no fewer than the degree plus one: a cubic gets 8 in each of 3 spans, and 4 in each
  // of 10.
  return subdivide(breaks, degree == 1 ? 1 : std::max(degree + 1, 24 / static_cast<int>(breaks.size() - 1)));
}

// Both are reversed together, so that a parameter keeps meaning the same point on either.
void intcurve::reverse() {
  bs3_curve_reverse(cur_);
  if (par_cur_) bs2_curve_reverse(par_cur_->pcur);
}

double intcurve::nearest_param(const SPAposition& point) const { return closest_point(point, natural_range()).param; }
