/*
 * Holds a finite stretch of a curve and answers questions about it, such as its shadow on a plane
 * or whether it is straight. The constructor copies the curve and limits the copy to the range, so
 * the stretch does not depend on the caller's curve. Projection depends on the kind of curve, and
 * gives nothing when the shadow shrinks to a point.
 */
#include "kernel/bounded_curve.h"

#include <algorithm>

#include "geometry/recognition.h"
#include "geometry/stretches.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

SPAvector flattened(const SPAvector& v, const plane& target) { return v - target.normal * (v % target.normal); }

SPAposition flattened(const SPAposition& p, const plane& target) {
  return target.root_point + flattened(p - target.root_point, target);
}

// The values that (p - origin) % direction takes along the stretch.
SPAinterval extentAlong(const bounded_curve& stretch, const SPAposition& origin, const SPAunit_vector& direction) {
  // The stretch is moved into a frame whose x axis is the given direction, so that the x range of
  // its box is the answer.
  const std::unique_ptr<curve> turned = stretch.get_curve().copy();
  *turned *= coordinate_transf(origin, direction, make_ortho(direction)).inverse();
  return turned->bound(stretch.param_range()).x_range();
}

// The shadow of a stretch that is seen edge-on, as a piece of the line through `root`.
std::optional<bounded_curve> straightShadow(const bounded_curve& stretch, const SPAposition& root,
                                            const SPAvector& along) {
  if (along.is_zero()) return {};
  const straight line(root, normalise(along));
  const SPAinterval extent = extentAlong(stretch, root, line.direction);
  if (extent.length() <= SPAresabs) return {};
  return bounded_curve(line, extent);
}

std::optional<bounded_curve> ellipseShadow(const bounded_curve& stretch, const plane& target) {
  const auto& oval = static_cast<const ellipse&>(stretch.get_curve());
  const SPAposition centre = flattened(oval.centre, target);
  const SPAvector a = flattened(oval.major_axis, target);
  const SPAvector b = flattened(oval.minor_axis(), target);
  const SPAvector& longer = a.len_sq() >= b.len_sq() ? a : b;
  // The shorter axis rises less than SPAresabs from the longer, so the shadow is a line. Its
  // extent is measured along the arc, not between the ends: a half circle of radius 2 can end
  // where it began and still reach out to 2.
  if ((a * b).len() <= SPAresabs * longer.len()) return straightShadow(stretch, centre, longer);

  // Other axes only shift the parameter.
  const ellipse shadow = ellipseFromRadii(centre, a, b);
  // Projection keeps the angle swept in the ellipse's parameter, so finding the new start is
  // enough and the length carries over.
  const double start = shadow.param(flattened(stretch.start_point(), target));
  return bounded_curve(shadow, {start, start + stretch.param_range().length()});
}

std::optional<bounded_curve> splineShadow(const bounded_curve& stretch, const plane& target) {
  bs_curve_data data = bs3_curve_to_array(bs3_curve_make_cur(stretch.get_curve(), stretch.param_range()));
  // A parallel projection of the control points projects the whole spline, so knots and weights
  // stay as they are.
  for (SPAposition& point : data.points) point = flattened(point, target);
  if (std::ranges::all_of(data.points, [&](const SPAposition& p) { return same_point(p, data.points.front()); }))
    return {};
  const intcurve shadow(bs3_curve_from_ctrlpts(std::move(data)));
  return bounded_curve(shadow, shadow.natural_range());
}

}  // namespace

bounded_curve::bounded_curve(const curve& whole, const SPAinterval& range) : range_(range) {
  require(!range.empty() && range.finite(), API_BAD_ARGUMENT, "the curve has no finite range");
  std::unique_ptr<curve> limited = whole.copy();
  limited->limit(range);
  curve_ = std::move(limited);
}

bool bounded_curve::test_point(const SPAposition& point, double tolerance) const {
  return same_point(closest_point(point).position, point, tolerance);
}

// The stretch lies in such a plane when it has no extent along the normal.
bool bounded_curve::is_in_parallel_plane(const SPAunit_vector& normal) const {
  return extentAlong(*this, start_point(), normal).length() <= SPAresabs;
}

std::optional<bounded_curve> bounded_curve::project_to_plane(const plane& target) const {
  if (is_ellipse(*curve_)) return ellipseShadow(*this, target);
  if (is_intcurve(*curve_)) return splineShadow(*this, target);
  return straightShadow(*this, flattened(start_point(), target), flattened(end_point() - start_point(), target));
}

// The point at t moves to -t, so the range [2, 5] becomes [-5, -2]. The temporary curve lives
// until the constructor has copied it.
void bounded_curve::negate() { *this = {curve_->copy()->negate(), -range_}; }

std::optional<straight> is_curve_linear(const bounded_curve& stretch) {
  const SPAvector chord = stretch.end_point() - stretch.start_point();
  // A closed stretch has no chord to give a direction, and an elliptical arc is refused however
  // flat it is.
  if (chord.is_zero() || is_ellipse(stretch.get_curve())) return {};
  if (fitPlane({&stretch, 1}, SPAresabs).kind != PlaneFit::kStraight) return {};
  return straight(stretch.start_point() + chord / 2, normalise(chord));
}
