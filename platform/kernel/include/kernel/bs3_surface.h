#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kernel/bs_curve.h"
#include "kernel/math.h"

class surface;

enum bs_direction : int { bs_u = 0, bs_v = 1 };

// One parameter direction of a spline surface. It has count + degree + 1 knots, which are handed out clamped.
struct bs_basis {
  int degree = 0;
  bs_form form = bs_open;
  int count = 0;  // of control points
  std::vector<double> knots;

  SPAinterval range() const { return {knots[degree], knots[count]}; }
  bool operator==(const bs_basis&) const = default;
};

struct bs_surface_data {
  bs_basis u;
  bs_basis v;
  std::vector<SPAposition> points;  // v varies fastest
  std::vector<double> weights;      // likewise; empty unless rational

  int index(int i, int j) const { return i * v.count + j; }
  bool operator==(const bs_surface_data&) const = default;
};

// A point of a surface with its derivatives.
struct surface_point {
  SPAposition position;
  SPAvector du, dv;
  SPAvector duu, duv, dvv;
};

struct bs_control_point {
  SPAposition position;
  double weight = 1;
};

// A B-spline surface, or null. It is a value: copies are cheap and independent, and threads may share one.
// The functions below raise API_BAD_ARGUMENT for a null spline and for an index outside the net.
class bs3_surface {
 public:
  struct definition;

  bs3_surface() = default;
  explicit bs3_surface(std::shared_ptr<const definition> shared) : definition_(std::move(shared)) {}

  explicit operator bool() const { return definition_ != nullptr; }
  const definition& get() const;
  bool operator==(const bs3_surface& other) const;

 private:
  std::shared_ptr<const definition> definition_;
};

// The knots need not be clamped. A direction is closed or periodic only if its form says so and its ends meet.
// Raises GEOMETRY_BAD_SPLINE_DATA.
bs3_surface bs3_surface_from_ctrlpts(bs_surface_data data, double knot_tolerance = bs2_curve_knottol);

// The exact form of at least the part of the surface that lies in the box. For an analytic surface du x dv is its
// normal; a spline gives its own bs3 surface, whether it is reversed or not.
bs3_surface bs3_surface_make_sur(const surface& source, const SPAbox& region);

// That patch with the surface's own parameters: the points of one (u, v) are no farther apart than the tolerance.
// The shape is exact.
bs3_surface bs3_surface_make_approx(const surface& source, const SPApar_box& range, double tolerance);

const bs_surface_data& bs3_surface_to_array(const bs3_surface& bs);
inline int bs3_surface_degree_u(const bs3_surface& bs) { return bs3_surface_to_array(bs).u.degree; }
inline int bs3_surface_degree_v(const bs3_surface& bs) { return bs3_surface_to_array(bs).v.degree; }
inline int bs3_surface_ncu(const bs3_surface& bs) { return bs3_surface_to_array(bs).u.count; }
inline int bs3_surface_ncv(const bs3_surface& bs) { return bs3_surface_to_array(bs).v.count; }
inline const std::vector<double>& bs3_surface_knots_u(const bs3_surface& bs) {
  return bs3_surface_to_array(bs).u.knots;
}
inline const std::vector<double>& bs3_surface_knots_v(const bs3_surface& bs) {
  return bs3_surface_to_array(bs).v.knots;
}
inline int bs3_surface_nku(const bs3_surface& bs) { return static_cast<int>(bs3_surface_knots_u(bs).size()); }
inline int bs3_surface_nkv(const bs3_surface& bs) { return static_cast<int>(bs3_surface_knots_v(bs).size()); }
inline bool bs3_surface_closed_u(const bs3_surface& bs) { return bs3_surface_to_array(bs).u.form != bs_open; }
inline bool bs3_surface_closed_v(const bs3_surface& bs) { return bs3_surface_to_array(bs).v.form != bs_open; }
inline bool bs3_surface_periodic_u(const bs3_surface& bs) { return bs3_surface_to_array(bs).u.form == bs_periodic; }
inline bool bs3_surface_periodic_v(const bs3_surface& bs) { return bs3_surface_to_array(bs).v.form == bs_periodic; }
inline bool bs3_surface_rational(const bs3_surface& bs) { return !bs3_surface_to_array(bs).weights.empty(); }
SPApar_box bs3_surface_range(const bs3_surface& bs);
// 0 unless periodic.
double bs3_surface_period_u(const bs3_surface& bs);
double bs3_surface_period_v(const bs3_surface& bs);
int bs3_surface_nspans_u(const bs3_surface& bs);
int bs3_surface_nspans_v(const bs3_surface& bs);

bs_control_point bs3_surface_ij_ctrlpt(const bs3_surface& bs, int i, int j);
// The knot tied to control point (i, j): the last inside its support. The `degree` points before and at a knot of
// full multiplicity are tied to it, and the last of them lies on the surface.
double bs3_surface_ij_knu(const bs3_surface& bs, int i, int j);
double bs3_surface_ij_knv(const bs3_surface& bs, int i, int j);

// Beyond its range a closed direction starts again and an open one continues its last span.
surface_point bs3_surface_eval(const bs3_surface& bs, const SPApar_pos& uv);
// Along du x dv; at a pole, its limit.
SPAunit_vector bs3_surface_normal(const bs3_surface& bs, const SPApar_pos& uv);
// The parameters of the nearest point. A guess speeds the search up and chooses the side of a seam.
SPApar_pos bs3_surface_invert(const SPAposition& point, const bs3_surface& bs, std::optional<SPApar_pos> guess = {});
// The curve on which v is fixed (`along` is bs_u), or u.
bs3_curve bs3_surface_param_line(const bs3_surface& bs, bs_direction along, double fixed);

void bs3_surface_trans(bs3_surface& bs, const SPAtransf& transform);
// A weight other than 1 makes the surface rational. Moving one end of a closed direction opens it.
void bs3_surface_set_ctrlpt(bs3_surface& bs, int i, int j, const SPAposition& position, double weight);
void bs3_surface_set_ctrlpts(bs3_surface& bs, std::vector<SPAposition> points, std::vector<double> weights);
// Inserts the knot up to `multiplicity` times without changing the shape; a knot within the tolerance counts as the
// same. Answers how many were inserted: none outside the range or once the multiplicity has reached the degree.
int bs3_surface_add_knot(double param, int multiplicity, bs3_surface& bs, bs_direction direction, double tolerance);
