// Cones, spheres and tori.

#include "geometry/revolution.h"

#include <algorithm>

#include "geometry/search.h"

using namespace kernel;

namespace {

constexpr SPAinterval kFullTurn(-SPA_PI, SPA_PI);

// `first` and `second` are the profile's derivatives.
surface_point turned(const Revolution& frame, double v, const Meridian& at, const Meridian& first,
                     const Meridian& second) {
  const SPAvector spoke = frame.spoke(v);
  const SPAvector round = frame.y * std::cos(v) - frame.x * std::sin(v);
  return {.position = frame.centre + frame.offset(at, spoke),
          .du = frame.offset(first, spoke),
          .dv = round * at.radius,
          .duu = frame.offset(second, spoke),
          .duv = round * first.radius,
          .dvv = spoke * -at.radius};
}

// The point in the half-plane of the profile that passes through it.
Meridian meridianOf(const Revolution& frame, const SPAposition& point) {
  const SPAvector offset = point - frame.centre;
  return {(offset * frame.axis).len(), offset % frame.axis};
}

// Any v is right for a point of the axis, so there the guess holds.
double longitudeOf(const Revolution& frame, const SPAposition& point, std::optional<SPApar_pos> guess) {
  if (meridianOf(frame, point).radius <= SPAresnor) return guess ? guess->v : 0;
  const SPAvector offset = point - frame.centre;
  return std::atan2(offset % frame.y / frame.y.len_sq(), offset % frame.x);
}

std::unique_ptr<curve> parallelAt(const Revolution& frame, const Meridian& at, double ratio) {
  if (at.radius <= SPAresabs) return nullptr;
  const SPAunit_vector normal = (frame.x * frame.y) % frame.axis > 0 ? frame.axis : -frame.axis;
  return std::make_unique<ellipse>(frame.centre + frame.axis * at.height, normal, frame.x * at.radius, ratio);
}

surface_point tubePoint(const Tube& tube, const SPApar_pos& uv) {
  const double x = std::cos(uv.u);
  const double y = std::sin(uv.u);
  const double r = tube.radius;
  return turned(tube.frame, uv.v, tube.at(x, y), {-r * y, r * x}, {-r * x, -r * y});
}

SPAunit_vector tubeNormal(const Tube& tube, const SPApar_pos& uv) {
  const SPAvector outward = tube.frame.offset({std::cos(uv.u), std::sin(uv.u)}, tube.frame.spoke(uv.v));
  return normalise(tube.hollow ? -outward : outward);
}

SPApar_pos tubeParam(const Tube& tube, const SPAposition& point, std::optional<SPApar_pos> guess) {
  const Meridian at = meridianOf(tube.frame, point);
  return {std::atan2(at.height, at.radius - tube.reach), longitudeOf(tube.frame, point, guess)};
}

std::unique_ptr<curve> tubeProfile(const Tube& tube, double v) {
  const SPAvector spoke = tube.frame.spoke(v);
  return std::make_unique<ellipse>(tube.frame.centre + spoke * tube.reach, normalise(spoke * tube.frame.axis),
                                   spoke * tube.radius);
}

std::unique_ptr<curve> tubeParallel(const Tube& tube, double u) {
  return parallelAt(tube.frame, tube.at(std::cos(u), std::sin(u)), 1);
}

// How the profile of a cone changes with u.
Meridian coneRate(const cone& c) {
  const double rate = c.reverse_u ? -c.u_param_scale : c.u_param_scale;
  return {rate * c.sine_angle, rate * c.cosine_angle};
}

double apexParam(const cone& c) { return -c.base.GetMajorAxisLength() / coneRate(c).radius; }

}  // namespace

SPAposition cone::get_apex() const { return base.centre + base.normal * height_at(apexParam(*this)); }

bool cone::operator==(const surface& other) const {
  const auto* c = dynamic_cast<const cone*>(&other);
  return c && subset_range == c->subset_range && base.operator==(c->base) && sine_angle == c->sine_angle &&
         cosine_angle == c->cosine_angle && u_param_scale == c->u_param_scale && reverse_u == c->reverse_u;
}

cone& cone::operator*=(const SPAtransf& transform) {
  base *= transform;
  u_param_scale *= transform.scaling();
  if (transform.reflect()) {
    // The base keeps its direction by turning its normal round, and the generators follow.
    sine_angle = 0 - sine_angle;
    reverse_u = !reverse_u;
  }
  return *this;
}

cone& cone::negate() {
  sine_angle = 0 - sine_angle;
  cosine_angle = -cosine_angle;
  reverse_u = !reverse_u;
  return *this;
}

surface_point cone::eval(const SPApar_pos& uv) const {
  return turned(Revolution(*this), uv.v, {radius_at(uv.u), height_at(uv.u)}, coneRate(*this), {});
}

SPAunit_vector cone::eval_normal(const SPApar_pos& uv) const {
  const surface_point at = turned(Revolution(*this), uv.v, {1, 0}, {sine_angle, cosine_angle}, {});
  return normalise(at.dv * at.du);
}

SPAunit_vector cone::point_outdir(const SPAposition& point) const {
  if (cylinder() || !same_point(point, get_apex())) return point_normal(point);
  return sine_angle > 0 ? -base.normal : base.normal;
}

SPApar_box cone::natural_range() const {
  if (cylinder()) return {SPAinterval::whole_line(), kFullTurn};
  return {{apexParam(*this), std::copysign(SPA_INFINITY, coneRate(*this).radius)}, kFullTurn};
}

std::unique_ptr<curve> cone::u_param_line(double v) const {
  const surface_point at = eval({0, v});
  return std::make_unique<straight>(at.position, normalise(at.du), at.du.len());
}

std::unique_ptr<curve> cone::v_param_line(double u) const {
  return parallelAt(Revolution(*this), {radius_at(u), height_at(u)}, base.radius_ratio);
}

SPApar_pos cone::nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  const SPAinterval generator = natural_range().u_range();
  const auto footOnGenerator = [&](double v) {
    const surface_point at = eval({0, v});
    return SPApar_pos{generator.clamp((point - at.position) % at.du / at.du.len_sq()), v};
  };
  const SPApar_pos foot = footOnGenerator(longitudeOf(Revolution(*this), point, guess));
  // That is exact on a circular cone, and for a point of the cone itself.
  if (circular() || same_point(eval_position(foot), point, 1e-13 * base.GetMajorAxisLength())) return foot;
  return footOnGenerator(nearestParameter(base.sample_params(kFullTurn), [&](double v) {
    const surface_point at = eval(footOnGenerator(v));
    return Separation(at.position - point, at.dv);
  }));
}

SPApar_box cone::range_over(const SPAbox& region) const {
  const SPAinterval over = region.extent_along(base.centre, base.normal / coneRate(*this).height);
  return {over & natural_range().u_range(), kFullTurn};
}

bool sphere::operator==(const surface& other) const {
  const auto* s = dynamic_cast<const sphere*>(&other);
  return s && subset_range == s->subset_range && centre == s->centre && radius == s->radius &&
         uv_oridir == s->uv_oridir && pole_dir == s->pole_dir && reverse_v == s->reverse_v;
}

sphere& sphere::operator*=(const SPAtransf& transform) {
  requireSimilarity(transform);
  centre *= transform;
  radius *= transform.scaling();
  uv_oridir *= transform;
  pole_dir *= transform;
  reverse_v = reverse_v != transform.reflect();
  return *this;
}

sphere& sphere::negate() {
  radius = -radius;
  return *this;
}

surface_point sphere::eval(const SPApar_pos& uv) const { return tubePoint(Tube(*this), uv); }

SPAunit_vector sphere::eval_normal(const SPApar_pos& uv) const { return tubeNormal(Tube(*this), uv); }

SPApar_box sphere::natural_range() const { return {{-SPA_PI / 2, SPA_PI / 2}, kFullTurn}; }

std::unique_ptr<curve> sphere::u_param_line(double v) const { return tubeProfile(Tube(*this), v); }

std::unique_ptr<curve> sphere::v_param_line(double u) const { return tubeParallel(Tube(*this), u); }

SPApar_pos sphere::nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  return tubeParam(Tube(*this), point, guess);
}

bool torus::operator==(const surface& other) const {
  const auto* t = dynamic_cast<const torus*>(&other);
  return t && subset_range == t->subset_range && centre == t->centre && normal == t->normal &&
         major_radius == t->major_radius && minor_radius == t->minor_radius && uv_oridir == t->uv_oridir &&
         reverse_v == t->reverse_v;
}

torus& torus::operator*=(const SPAtransf& transform) {
  requireSimilarity(transform);
  centre *= transform;
  normal *= transform;
  major_radius *= transform.scaling();
  minor_radius *= transform.scaling();
  uv_oridir *= transform;
  reverse_v = reverse_v != transform.reflect();
  return *this;
}

torus& torus::negate() {
  minor_radius = -minor_radius;
  return *this;
}

surface_point torus::eval(const SPApar_pos& uv) const { return tubePoint(Tube(*this), uv); }

SPAunit_vector torus::eval_normal(const SPApar_pos& uv) const { return tubeNormal(Tube(*this), uv); }

SPAunit_vector torus::point_outdir(const SPAposition& point) const {
  const SPAunit_vector direction = point_normal(point);
  const bool atApex = degenerate() && meridianOf(Revolution(*this), point).radius <= SPAresabs;
  return atApex ? normalise(normal * (direction % normal)) : direction;
}

SPApar_box torus::natural_range() const {
  const double onAxis = std::acos(std::clamp(-major_radius / std::abs(minor_radius), -1.0, 1.0));
  return {{-onAxis, onAxis}, kFullTurn};
}

std::unique_ptr<curve> torus::u_param_line(double v) const { return tubeProfile(Tube(*this), v); }

std::unique_ptr<curve> torus::v_param_line(double u) const { return tubeParallel(Tube(*this), u); }

SPApar_pos torus::nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const {
  const SPApar_pos uv = tubeParam(Tube(*this), point, guess);
  return {natural_range().u_range().clamp(uv.u), uv.v};
}
