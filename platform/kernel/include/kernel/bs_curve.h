#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kernel/math.h"

class curve;

// A periodic spline is a closed one whose parameter may run on past its ends.
enum bs_form : int { bs_open = 0, bs_closed = 1, bs_periodic = 2 };

// Knots nearer to each other than this are one knot.
inline constexpr double bs2_curve_knottol = 1e-10;

// A spline hands its data out clamped, periodic or not: points + degree + 1 knots, degree + 1 of them at either end.
struct bs_curve_data {
  int degree = 0;
  bs_form form = bs_open;
  std::vector<SPAposition> points;  // in parameter space (u, v, 0)
  std::vector<double> weights;      // empty unless rational
  std::vector<double> knots;

  bool operator==(const bs_curve_data&) const = default;
};

// A point of a curve with its first two derivatives.
struct curve_point {
  SPAposition position;
  SPAvector first;
  SPAvector second;
};

struct par_curve_point {
  SPApar_pos position;
  SPApar_vec first;
  SPApar_vec second;
};

// A B-spline curve in space, or null. It is a value: copies are cheap and independent, and threads may share one.
// The functions below raise API_BAD_ARGUMENT for a null spline.
class bs3_curve {
 public:
  struct definition;

  bs3_curve() = default;
  explicit bs3_curve(std::shared_ptr<const definition> shared) : definition_(std::move(shared)) {}

  explicit operator bool() const { return definition_ != nullptr; }
  const definition& get() const;
  bool operator==(const bs3_curve& other) const;

 private:
  std::shared_ptr<const definition> definition_;
};

// Takes points + degree + 1 knots, clamped or not; for a periodic curve also points + 1 knots, which span one period
// of points that are not repeated. Whether the curve is closed is found from its ends, whatever the form says.
// Raises GEOMETRY_BAD_SPLINE_DATA.
bs3_curve bs3_curve_from_ctrlpts(bs_curve_data data, double knot_tolerance = bs2_curve_knottol);

// The cubic through the points, at the given parameters or else by chord length. An end derivative that is zero is
// left free. A periodic curve does not repeat its first point and takes one more parameter.
bs3_curve bs3_curve_interp(std::span<const SPAposition> points, std::span<const double> params = {},
                           const SPAvector& start_deriv = {}, const SPAvector& end_deriv = {}, bool periodic = false);

// Exactly that piece of the curve, over that range. Inside the range an ellipse's parameters agree at the knots only.
bs3_curve bs3_curve_make_cur(const curve& source, const SPAinterval& range);

const bs_curve_data& bs3_curve_to_array(const bs3_curve& bs);
inline int bs3_curve_degree(const bs3_curve& bs) { return bs3_curve_to_array(bs).degree; }
inline bool bs3_curve_rational(const bs3_curve& bs) { return !bs3_curve_to_array(bs).weights.empty(); }
inline bool bs3_curve_closed(const bs3_curve& bs) { return bs3_curve_to_array(bs).form != bs_open; }
inline bool bs3_curve_periodic(const bs3_curve& bs) { return bs3_curve_to_array(bs).form == bs_periodic; }
SPAinterval bs3_curve_range(const bs3_curve& bs);
// 0 unless periodic.
double bs3_curve_period(const bs3_curve& bs);

// Beyond its range a closed spline starts again and an open one continues its last span.
curve_point bs3_curve_eval(const bs3_curve& bs, double param);

void bs3_curve_trans(bs3_curve& bs, const SPAtransf& transform);
// The point that was at t is at -t afterwards.
void bs3_curve_reverse(bs3_curve& bs);

// A B-spline curve in a surface's parameter space, or null. It is held as a space curve in the plane z = 0.
class bs2_curve {
 public:
  bs2_curve() = default;
  explicit bs2_curve(bs3_curve in_plane) : in_plane_(std::move(in_plane)) {}

  explicit operator bool() const { return static_cast<bool>(in_plane_); }
  const bs3_curve& in_plane() const { return in_plane_; }
  bool operator==(const bs2_curve&) const = default;

 private:
  bs3_curve in_plane_;
};

// As their bs3 namesakes.
bs2_curve bs2_curve_from_ctrlpts(bs_curve_data data, double knot_tolerance = bs2_curve_knottol);
bs2_curve bs2_curve_interp(std::span<const SPApar_pos> points, std::span<const double> params = {});
inline const bs_curve_data& bs2_curve_to_array(const bs2_curve& bs) { return bs3_curve_to_array(bs.in_plane()); }
inline bool bs2_curve_closed(const bs2_curve& bs) { return bs3_curve_closed(bs.in_plane()); }
inline bool bs2_curve_periodic(const bs2_curve& bs) { return bs3_curve_periodic(bs.in_plane()); }
inline SPAinterval bs2_curve_range(const bs2_curve& bs) { return bs3_curve_range(bs.in_plane()); }
par_curve_point bs2_curve_eval(const bs2_curve& bs, double param);
void bs2_curve_reverse(bs2_curve& bs);

// The direction from start to end when the curve is straight within the tolerance.
std::optional<SPApar_vec> bs2_curve_linear(const bs2_curve& bs, double tolerance);
