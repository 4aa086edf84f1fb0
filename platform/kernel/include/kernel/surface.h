#pragma once

#include <memory>
#include <optional>

#include "kernel/bs3_surface.h"
#include "kernel/curve.h"
#include "kernel/math.h"

enum surface_type { plane_type, cone_type, sphere_type, torus_type, spline_type };

// The point of a surface that is nearest to another.
struct surface_foot {
  SPAposition position;
  SPAunit_vector normal;
  SPApar_pos param;
};

// Transforming or negating a surface leaves every point its (u, v), so parameter curves stay valid. The normal is
// therefore along du x dv or against it: see `left_handed_uv`. Angles run from -pi to pi.
class surface {
 public:
  virtual ~surface() = default;

  virtual surface_type type() const = 0;
  virtual std::unique_ptr<surface> copy() const = 0;
  // The same class and the same data; `same_surface` compares shapes.
  virtual bool operator==(const surface& other) const = 0;

  // A normal that pointed out of a solid still does, mirrored or not. Analytic surfaces refuse a shear with
  // API_UNSUPPORTED.
  virtual surface& operator*=(const SPAtransf& transform) = 0;
  // Turns the normal round.
  virtual surface& negate() = 0;

  virtual surface_point eval(const SPApar_pos& uv) const = 0;
  SPAposition eval_position(const SPApar_pos& uv) const { return eval(uv).position; }
  // At an apex or pole, the limit along the u line.
  virtual SPAunit_vector eval_normal(const SPApar_pos& uv) const = 0;
  // Whether the normal opposes du x dv.
  virtual bool left_handed_uv() const = 0;

  // The parameters of the nearest point of the whole surface. The guess chooses the turn of a periodic direction, the
  // side of a seam, and the v of a point on the axis.
  SPApar_pos param(const SPAposition& point, std::optional<SPApar_pos> guess = {}) const;
  surface_foot point_perp(const SPAposition& point, std::optional<SPApar_pos> guess = {}) const;
  SPAunit_vector point_normal(const SPAposition& point) const { return eval_normal(param(point)); }
  // The normal, but along the axis at an apex, which has none.
  virtual SPAunit_vector point_outdir(const SPAposition& point) const { return point_normal(point); }
  bool test_point(const SPAposition& point, double tolerance = SPAresabs) const;

  // The range of the whole surface, whatever `subset_range` says.
  virtual SPApar_box natural_range() const = 0;
  SPApar_box param_range() const;
  SPAinterval param_range_u() const { return param_range().u_range(); }
  SPAinterval param_range_v() const { return param_range().v_range(); }
  // A part of `param_range()` that holds all that lies in the box; finite if the box is.
  SPApar_box param_range(const SPAbox& region) const;
  SPAinterval param_range_u(const SPAbox& region) const { return param_range(region).u_range(); }
  SPAinterval param_range_v(const SPAbox& region) const { return param_range(region).v_range(); }

  // Of the whole surface. A period is 0 unless that direction is periodic.
  virtual double param_period_u() const { return 0; }
  virtual double param_period_v() const { return 0; }
  bool periodic_u() const { return param_period_u() > 0; }
  bool periodic_v() const { return param_period_v() > 0; }
  virtual bool closed_u() const { return periodic_u(); }
  virtual bool closed_v() const { return periodic_v(); }

  // The whole curve along u at that v, and along v at that u; its parameter is the surface's. Null at a pole or apex.
  virtual std::unique_ptr<curve> u_param_line(double v) const = 0;
  virtual std::unique_ptr<curve> v_param_line(double u) const = 0;

  SPApar_box subset_range{SPAinterval::whole_line(), SPAinterval::whole_line()};

 protected:
  surface() = default;
  surface(const surface&) = default;
  surface& operator=(const surface&) = default;

 private:
  virtual SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const = 0;
  virtual SPApar_box range_over(const SPAbox& /*region*/) const { return natural_range(); }
};

// root_point + u * u_deriv + v * v_deriv()
class plane final : public surface {
 public:
  plane() = default;
  plane(const SPAposition& root, const SPAunit_vector& facing) : plane(root, facing, make_ortho(facing)) {}
  plane(const SPAposition& root, const SPAunit_vector& facing, const SPAvector& along_u)
      : root_point(root), normal(facing), u_deriv(along_u) {}

  SPAvector v_deriv() const { return reverse_v ? u_deriv * normal : normal * u_deriv; }

  surface_type type() const override { return plane_type; }
  std::unique_ptr<surface> copy() const override { return std::make_unique<plane>(*this); }
  bool operator==(const surface& other) const override;
  plane& operator*=(const SPAtransf& transform) override;
  plane& negate() override;
  surface_point eval(const SPApar_pos& uv) const override;
  SPAunit_vector eval_normal(const SPApar_pos& /*uv*/) const override { return normal; }
  bool left_handed_uv() const override { return reverse_v; }
  SPApar_box natural_range() const override { return {SPAinterval::whole_line(), SPAinterval::whole_line()}; }
  std::unique_ptr<curve> u_param_line(double v) const override;
  std::unique_ptr<curve> v_param_line(double u) const override;

  SPAposition root_point;
  SPAunit_vector normal;
  SPAvector u_deriv;
  bool reverse_v = false;

 private:
  SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const override;
  SPApar_box range_over(const SPAbox& region) const override;
};

// A cone or cylinder, circular or elliptic, on the base's side of the apex. v is the parameter of the base. u runs
// along the generators: at s = u * u_param_scale (negated if reverse_u) the section lies s * cosine_angle along the
// base's normal and its major radius has grown by s * sine_angle. A negative cosine turns the normal inward.
class cone final : public surface {
 public:
  cone() = default;
  // The u scale is the major radius, and u grows away from the apex.
  explicit cone(const ellipse& section, double sine = 0, double cosine = 1)
      : base(section),
        sine_angle(sine),
        cosine_angle(cosine),
        u_param_scale(section.GetMajorAxisLength()),
        reverse_u(cylinder() ? cosine < 0 : sine < 0) {}

  bool cylinder() const { return std::abs(sine_angle) <= SPAresnor; }
  bool circular() const { return base.circular(); }
  bool hollow() const { return cosine_angle < 0; }
  // Not for a cylinder.
  SPAposition get_apex() const;
  // How far the section at u lies along the base's normal.
  double height_at(double u) const { return slant_at(u) * cosine_angle; }
  // The major radius of the section at u.
  double radius_at(double u) const { return base.GetMajorAxisLength() + slant_at(u) * sine_angle; }

  surface_type type() const override { return cone_type; }
  std::unique_ptr<surface> copy() const override { return std::make_unique<cone>(*this); }
  bool operator==(const surface& other) const override;
  cone& operator*=(const SPAtransf& transform) override;
  cone& negate() override;
  surface_point eval(const SPApar_pos& uv) const override;
  SPAunit_vector eval_normal(const SPApar_pos& uv) const override;
  bool left_handed_uv() const override { return !reverse_u; }
  SPAunit_vector point_outdir(const SPAposition& point) const override;
  SPApar_box natural_range() const override;
  double param_period_v() const override { return SPA_2PI; }
  std::unique_ptr<curve> u_param_line(double v) const override;
  std::unique_ptr<curve> v_param_line(double u) const override;

  ellipse base;
  double sine_angle = 0;
  double cosine_angle = 1;
  double u_param_scale = 1;  // positive
  bool reverse_u = false;

 private:
  double slant_at(double u) const { return (reverse_u ? -u : u) * u_param_scale; }
  SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const override;
  SPApar_box range_over(const SPAbox& region) const override;
};

// u is latitude, towards pole_dir; v is longitude, from uv_oridir. A negative radius turns the normal inward.
class sphere final : public surface {
 public:
  sphere() = default;
  sphere(const SPAposition& middle, double signed_radius) : centre(middle), radius(signed_radius) {}

  bool hollow() const { return radius < 0; }

  surface_type type() const override { return sphere_type; }
  std::unique_ptr<surface> copy() const override { return std::make_unique<sphere>(*this); }
  bool operator==(const surface& other) const override;
  sphere& operator*=(const SPAtransf& transform) override;
  sphere& negate() override;
  surface_point eval(const SPApar_pos& uv) const override;
  SPAunit_vector eval_normal(const SPApar_pos& uv) const override;
  bool left_handed_uv() const override { return reverse_v == hollow(); }
  SPApar_box natural_range() const override;
  double param_period_v() const override { return SPA_2PI; }
  std::unique_ptr<curve> u_param_line(double v) const override;
  std::unique_ptr<curve> v_param_line(double u) const override;

  SPAposition centre;
  double radius = 0;
  SPAunit_vector uv_oridir{1, 0, 0};
  SPAunit_vector pole_dir{0, 0, 1};
  bool reverse_v = false;  // v runs clockwise about pole_dir

 private:
  SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const override;
};

// u goes round the tube, from its outer equator towards `normal`; v round the axis, from uv_oridir. A negative minor
// radius turns the normal inward. A tube that crosses the axis ends there: with a positive major radius that leaves
// an apple, with a negative one a lemon.
class torus final : public surface {
 public:
  torus() = default;
  torus(const SPAposition& middle, const SPAunit_vector& axis, double major, double minor)
      : centre(middle), normal(axis), major_radius(major), minor_radius(minor), uv_oridir(make_ortho(axis)) {}

  bool hollow() const { return minor_radius < 0; }
  // An apple or a lemon.
  bool degenerate() const { return major_radius < std::abs(minor_radius); }
  bool lemon() const { return major_radius < 0; }

  surface_type type() const override { return torus_type; }
  std::unique_ptr<surface> copy() const override { return std::make_unique<torus>(*this); }
  bool operator==(const surface& other) const override;
  torus& operator*=(const SPAtransf& transform) override;
  torus& negate() override;
  surface_point eval(const SPApar_pos& uv) const override;
  SPAunit_vector eval_normal(const SPApar_pos& uv) const override;
  bool left_handed_uv() const override { return reverse_v == hollow(); }
  SPAunit_vector point_outdir(const SPAposition& point) const override;
  SPApar_box natural_range() const override;
  double param_period_u() const override { return degenerate() ? 0 : SPA_2PI; }
  double param_period_v() const override { return SPA_2PI; }
  std::unique_ptr<curve> u_param_line(double v) const override;
  std::unique_ptr<curve> v_param_line(double u) const override;

  SPAposition centre;
  SPAunit_vector normal;
  double major_radius = 0;
  double minor_radius = 0;
  SPAunit_vector uv_oridir;
  bool reverse_v = false;  // v runs clockwise about `normal`

 private:
  SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const override;
};

class spline final : public surface {
 public:
  // `fit` is how far the bs3 surface may be from the surface it stands for; 0 when it is exact.
  explicit spline(bs3_surface bs, double fit = 0);

  const bs3_surface& sur() const { return sur_; }
  void set_sur(bs3_surface bs);
  double fitol() const { return fitol_; }
  // The plane it lies in, with the same normal, if there is one.
  std::optional<plane> planar(double tolerance = SPAresabs) const;

  surface_type type() const override { return spline_type; }
  std::unique_ptr<surface> copy() const override { return std::make_unique<spline>(*this); }
  bool operator==(const surface& other) const override;
  spline& operator*=(const SPAtransf& transform) override;
  spline& negate() override;
  surface_point eval(const SPApar_pos& uv) const override { return bs3_surface_eval(sur_, uv); }
  SPAunit_vector eval_normal(const SPApar_pos& uv) const override;
  bool left_handed_uv() const override { return reversed; }
  SPApar_box natural_range() const override { return bs3_surface_range(sur_); }
  double param_period_u() const override { return bs3_surface_period_u(sur_); }
  double param_period_v() const override { return bs3_surface_period_v(sur_); }
  bool closed_u() const override { return bs3_surface_closed_u(sur_); }
  bool closed_v() const override { return bs3_surface_closed_v(sur_); }
  std::unique_ptr<curve> u_param_line(double v) const override;
  std::unique_ptr<curve> v_param_line(double u) const override;

  bool reversed = false;

 private:
  SPApar_pos nearest_param(const SPAposition& point, std::optional<SPApar_pos> guess) const override;

  bs3_surface sur_;
  double fitol_ = 0;
};

inline bool is_plane(const surface& s) { return s.type() == plane_type; }
inline bool is_cone(const surface& s) { return s.type() == cone_type; }
inline bool is_sphere(const surface& s) { return s.type() == sphere_type; }
inline bool is_torus(const surface& s) { return s.type() == torus_type; }
inline bool is_spline(const surface& s) { return s.type() == spline_type; }

// Whether the whole surfaces are of one class and one point set, whatever their parameters and normals.
bool same_surface(const surface& a, const surface& b, double tolerance = SPAresabs);
