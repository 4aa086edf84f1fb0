// What all surfaces do alike, and the two that are not turned about an axis: planes and splines.

#include "kernel/surface.h"

#include <algorithm>
#include <array>

#include "geometry/revolution.h"
#include "geometry/spline_definition.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

// A periodic direction keeps a finite subset as it is, because the subset may reach over the seam,
// where an intersection would cut it short: with a whole of [-pi, pi], the subset [3, 4] stays [3,
// 4] instead of shrinking to [3, pi]. In other cases the two are intersected, which can leave
// nothing.
SPAinterval limited(const SPAinterval& whole, const SPAinterval& subset, bool periodic) {
  return periodic && subset.finite() ? subset : whole & subset;
}

// Moves a parameter by whole periods only. A guess decides the turn even if that lies outside the
// range; without one, a parameter that the range lacks goes to the turn nearest its middle. With
// period 2 pi and range [3, 5], -2 becomes about 4.28.
double inTurn(double param, double period, const SPAinterval& range, const double* guess) {
  if (period == 0 || (!guess && (range.empty() || range.contains(param)))) return param;
  return nearest_in_period(param, guess ? *guess : range.mid_pt(), period);
}

// The patch on which a surface is compared with another.
SPApar_box trialPatch(const surface& s) {
  // A plane has no size to go by, so it is tried over a stretch that is long for a model.
  constexpr double kPlaneReach = 100;
  constexpr double kConeReachInRadii = 4;
  const SPApar_box whole = s.natural_range();
  if (whole.finite()) return whole;
  // The cast relies on a cone being the one surface besides a plane whose natural range has no
  // end.
  const double reach =
      is_plane(s) ? kPlaneReach : kConeReachInRadii * static_cast<const cone&>(s).base.GetMajorAxisLength();
  // Dividing by the length of du turns a distance into a parameter: a plane whose du is 2 long is
  // tried over u from -50 to 50.
  const SPAinterval near = SPAinterval(0).enlarged(reach / s.eval({}).du.len());
  return {whole.u_range() & near, is_plane(s) ? near : whole.v_range()};
}

std::vector<double> trialParams(const SPAinterval& range) {
  std::vector<double> params;
  for (double fraction : {0.0, 0.21, 0.47, 0.83, 1.0}) params.push_back(range.interpolate(fraction));
  return params;
}

// Stops at the first sample that is off the other surface, so a mismatch is cheap and a match
// costs the whole grid.
bool gridLiesOn(const surface& part, const std::vector<double>& us, const std::vector<double>& vs, const surface& whole,
                double tolerance) {
  std::optional<SPApar_pos> guess;
  for (double u : us) {
    for (double v : vs) {
      const SPAposition point = part.eval_position({u, v});
      // The answer for one point is the guess for the next, which is usually a short step away on
      // the grid.
      guess = whole.param(point, guess);
      if (!same_point(whole.eval_position(*guess), point, tolerance)) return false;
    }
  }
  return true;
}

// Tests one direction only: a small patch lies on a larger surface that reaches far beyond it.
// That is why same_surface asks both ways round.
bool liesOn(const surface& part, const surface& whole, double tolerance) {
  const SPApar_box patch = trialPatch(part);
  if (!gridLiesOn(part, trialParams(patch.u_range()), trialParams(patch.v_range()), whole, tolerance)) return false;
  if (!is_spline(part)) return true;
  // Splines can differ in a single span.
  const bs_surface_data& data = bs3_surface_to_array(static_cast<const spline&>(part).sur());
  const auto everySpan = [](const bs_basis& basis) { return subdivide(distinctKnots(basis.knots), 2); };
  return gridLiesOn(part, everySpan(data.u), everySpan(data.v), whole, tolerance);
}

// Returns null when the control points all coincide, since the curve they define is then a single
// point. ParameterPlane takes that null as the sign of a pole.
std::unique_ptr<curve> lineUnlessPole(bs3_curve bs) {
  const std::vector<SPAposition>& points = bs3_curve_to_array(bs).points;
  const auto atStart = [&](const SPAposition& p) { return same_point(p, points.front(), kClosureFound); };
  return std::ranges::all_of(points, atStart) ? nullptr : std::make_unique<intcurve>(std::move(bs));
}

// The net's cells as area vectors, added up.
SPAvector netArea(const bs_surface_data& data) {
  const auto at = [&](int i, int j) { return data.points[data.index(i, j)]; };
  SPAvector sum;
  for (int i = 1; i < data.u.count; ++i) {
    // Half the cross product of a cell's diagonals is its area vector, pointing along du x dv. For
    // a unit square the diagonals (1, 1) and (-1, 1) give 2, which the division at the end makes
    // 1.
    for (int j = 1; j < data.v.count; ++j) sum += (at(i, j) - at(i - 1, j - 1)) * (at(i - 1, j) - at(i, j - 1));
  }
  return sum / 2;
}

}  // namespace

// The search works on the whole surface, and the result is then moved to the turn of the guess or
// of the subset range. An open direction is not clamped, so the parameter there can lie outside
// the subset.
SPApar_pos surface::param(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  const SPApar_pos found = nearest_param(point, guess);
  const SPApar_box range = param_range();
  return {inTurn(found.u, param_period_u(), range.u_range(), guess ? &guess->u : nullptr),
          inTurn(found.v, param_period_v(), range.v_range(), guess ? &guess->v : nullptr)};
}

surface_foot surface::point_perp(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  const SPApar_pos uv = param(point, guess);
  return {eval_position(uv), eval_normal(uv), uv};
}

bool surface::test_point(const SPAposition& point, double tolerance) const {
  return same_point(eval_position(nearest_param(point, {})), point, tolerance);
}

SPApar_box surface::param_range() const {
  const SPApar_box whole = natural_range();
  return {limited(whole.u_range(), subset_range.u_range(), periodic_u()),
          limited(whole.v_range(), subset_range.v_range(), periodic_v())};
}

// Where a direction is periodic and its subset finite, the subset is returned whole and the region
// does not narrow it.
SPApar_box surface::param_range(const SPAbox& region) const {
  const SPApar_box over = range_over(region);
  return {limited(over.u_range(), subset_range.u_range(), periodic_u()),
          limited(over.v_range(), subset_range.v_range(), periodic_v())};
}

// Exact equality is the quick way out; sampling decides the rest and uses natural ranges, so
// different subsets do not keep surfaces apart. Different types never match, not even a flat
// spline and a plane.
bool same_surface(const surface& a, const surface& b, double tolerance) {
  return a.type() == b.type() && (a == b || (liesOn(a, b, tolerance) && liesOn(b, a, tolerance)));
}

// Compares the stored values without tolerance, so one plane described from two root points counts
// as unequal here.
bool plane::operator==(const surface& other) const {
  const auto* p = dynamic_cast<const plane*>(&other);
  return p && subset_range == p->subset_range && root_point == p->root_point && normal == p->normal &&
         u_deriv == p->u_deriv && reverse_v == p->reverse_v;
}

// The scale goes into u_deriv, so a point keeps its parameters: doubled in size, the point at u =
// 3 is still at u = 3. A reflection changes the handedness, which reverse_v has to record.
plane& plane::operator*=(const SPAtransf& transform) {
  requireSimilarity(transform);
  root_point *= transform;
  normal *= transform;
  u_deriv *= transform;
  reverse_v = reverse_v != transform.reflect();
  return *this;
}

plane& plane::negate() {
  normal = -normal;
  reverse_v = !reverse_v;
  return *this;
}

surface_point plane::eval(const SPApar_pos& uv) const {
  const SPAvector dv = v_deriv();
  return {root_point + u_deriv * uv.u + dv * uv.v, u_deriv, dv};
}

std::unique_ptr<curve> plane::u_param_line(double v) const {
  return std::make_unique<straight>(eval_position({0, v}), normalise(u_deriv), u_deriv.len());
}

std::unique_ptr<curve> plane::v_param_line(double u) const {
  return std::make_unique<straight>(eval_position({u, 0}), normalise(v_deriv()), u_deriv.len());
}

// A plane has one nearest point, so the guess is not needed. Dividing by the squared length undoes
// the scale of the derivative: with u_deriv = (2, 0, 0), an offset of (6, 0, 0) becomes (1.5, 0,
// 0) and gives u = 3.
SPApar_pos plane::nearest_param(const SPAposition& point, std::optional<SPApar_pos> /*guess*/) const {
  const SPAvector offset = (point - root_point) / u_deriv.len_sq();
  return {offset % u_deriv, offset % v_deriv()};
}

SPApar_box plane::range_over(const SPAbox& region) const {
  return {region.extent_along(root_point, u_deriv / u_deriv.len_sq()),
          region.extent_along(root_point, v_deriv() / u_deriv.len_sq())};
}

// The fit must be stored after set_sur, which resets it to 0.
spline::spline(bs3_surface bs, double fit) {
  set_sur(std::move(bs));
  fitol_ = fit;
}

void spline::set_sur(bs3_surface bs) {
  require(static_cast<bool>(bs), API_BAD_ARGUMENT, "there is no spline surface");
  sur_ = std::move(bs);
  fitol_ = 0;
}

// The control points stand in for the surface, which with positive weights stays within their
// convex hull. A net whose cell areas cancel out has no normal to test against and yields nothing.
// The plane has its own parameters, not those of the spline.
std::optional<plane> spline::planar(double tolerance) const {
  const bs_surface_data& data = bs3_surface_to_array(sur_);
  const SPAposition root = data.points.front();
  const SPAunit_vector normal = normalise(netArea(data));
  const auto inPlane = [&](const SPAposition& p) { return std::abs((p - root) % normal) <= tolerance; };
  if (normal.is_zero(0) || !std::ranges::all_of(data.points, inPlane)) return std::nullopt;
  return plane(root, reversed ? -normal : normal);
}

bool spline::operator==(const surface& other) const {
  const auto* s = dynamic_cast<const spline*>(&other);
  return s && subset_range == s->subset_range && reversed == s->reversed && sur_ == s->sur_;
}

// Mirroring turns du x dv over relative to the mirrored normal, so the flag flips to keep the
// normal on the same side. The fit is a length and scales along.
spline& spline::operator*=(const SPAtransf& transform) {
  bs3_surface_trans(sur_, transform);
  fitol_ *= transform.scaling();
  reversed = reversed != transform.reflect();
  return *this;
}

spline& spline::negate() {
  reversed = !reversed;
  return *this;
}

SPAunit_vector spline::eval_normal(const SPApar_pos& uv) const {
  const SPAunit_vector normal = bs3_surface_normal(sur_, uv);
  return reversed ? -normal : normal;
}

std::unique_ptr<curve> spline::u_param_line(double v) const {
  return lineUnlessPole(bs3_surface_param_line(sur_, bs_u, v));
}

std::unique_ptr<curve> spline::v_param_line(double u) const {
  return lineUnlessPole(bs3_surface_param_line(sur_, bs_v, u));
}

// The guess may be on another turn, and the descent would clamp it to the boundary. With the range
// [0, 1], 2.9 is wrapped to 0.9; if 0.95 is found, surface::param brings it back to 2.95.
SPApar_pos spline::nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  const SPApar_box range = natural_range();
  if (guess && periodic_u()) guess->u = wrapInto(range.u_range(), guess->u);
  if (guess && periodic_v()) guess->v = wrapInto(range.v_range(), guess->v);
  return bs3_surface_invert(point, sur_, guess);
}
