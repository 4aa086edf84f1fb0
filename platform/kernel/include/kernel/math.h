/*
 * Gives the kernel its small value types for points, displacements, transforms and ranges, both in
 * space and in a surface's parameter space. Positions and vectors are separate types, so the
 * operators decide what may be combined: two positions subtract to a vector, and a transform
 * applies its translation to positions but not to vectors. Transforms stand to the right of what
 * they act on, so a chain of products reads from left to right in the order of application.
 * Intervals are empty until given values, and both kinds of box are built from them, one interval
 * for each axis or parameter.
 */
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

#include "kernel/tolerance.h"

inline constexpr double SPA_PI = std::numbers::pi;
inline constexpr double SPA_2PI = 2 * std::numbers::pi;
// A true infinity and not merely a large number, so the interval tests for a missing end can be
// strict comparisons.
inline constexpr double SPA_INFINITY = std::numeric_limits<double>::infinity();

class SPAvector {
 public:
  constexpr SPAvector() = default;
  constexpr SPAvector(double x, double y, double z) : xyz_{x, y, z} {}

  constexpr double x() const { return xyz_[0]; }
  constexpr double y() const { return xyz_[1]; }
  constexpr double z() const { return xyz_[2]; }
  constexpr double component(int axis) const { return xyz_[axis]; }

  constexpr double len_sq() const { return x() * x() + y() * y() + z() * z(); }
  double len() const { return std::sqrt(len_sq()); }
  // The limit itself still counts as zero. The test is on the length, not on each component.
  bool is_zero(double tolerance = SPAresabs) const { return len() <= tolerance; }

  // Exact, component by component; `same_vector` is the comparison with a tolerance.
  bool operator==(const SPAvector&) const = default;

 private:
  double xyz_[3] = {};
};

constexpr SPAvector operator+(const SPAvector& a, const SPAvector& b) {
  return {a.x() + b.x(), a.y() + b.y(), a.z() + b.z()};
}
constexpr SPAvector operator-(const SPAvector& a, const SPAvector& b) {
  return {a.x() - b.x(), a.y() - b.y(), a.z() - b.z()};
}
// Subtracting from the zero vector, rather than flipping signs, turns a zero component into +0 and
// not -0.
constexpr SPAvector operator-(const SPAvector& v) { return SPAvector() - v; }
constexpr SPAvector operator*(const SPAvector& v, double k) { return {v.x() * k, v.y() * k, v.z() * k}; }
constexpr SPAvector operator*(double k, const SPAvector& v) { return v * k; }
constexpr SPAvector operator/(const SPAvector& v, double k) { return {v.x() / k, v.y() / k, v.z() / k}; }
constexpr SPAvector& operator+=(SPAvector& a, const SPAvector& b) { return a = a + b; }
constexpr SPAvector& operator-=(SPAvector& a, const SPAvector& b) { return a = a - b; }
constexpr SPAvector& operator*=(SPAvector& v, double k) { return v = v * k; }
constexpr SPAvector& operator/=(SPAvector& v, double k) { return v = v / k; }

// The dot product.
constexpr double operator%(const SPAvector& a, const SPAvector& b) {
  // `%` and `*` have equal precedence and group from the left, so `a % b * c` scales c by a dot
  // product, while `a * b % c` is the triple product.
  return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// The cross product.
constexpr SPAvector operator*(const SPAvector& a, const SPAvector& b) {
  // Right-handed: (1, 0, 0) * (0, 1, 0) gives (0, 0, 1). Swapping the operands flips the sign.
  return {a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x()};
}

// Of length one, or the zero vector when it was made from one that has no direction.
class SPAunit_vector : public SPAvector {
 public:
  // Leaves the zero vector, not a unit one, so a default value has no direction until it is
  // assigned.
  constexpr SPAunit_vector() = default;
  SPAunit_vector(double x, double y, double z);
};

// The constructor does the scaling, so (0, 3, 4) becomes (0, 0.6, 0.8), and a vector without
// direction becomes zero instead of raising an error.
inline SPAunit_vector normalise(const SPAvector& v) { return {v.x(), v.y(), v.z()}; }
// Keeps the unit type; without this overload the negation would come back as a plain SPAvector.
inline SPAunit_vector operator-(const SPAunit_vector& v) { return normalise(SPAvector() - v); }

// Some direction at right angles to `v`: x for the z axis.
SPAunit_vector make_ortho(const SPAvector& v);

// In [0, pi].
double angle_between(const SPAvector& a, const SPAvector& b);

// Has no sum of two positions and no product with a number, since these would depend on where the
// origin lies. Go through a difference, which is an SPAvector.
class SPAposition {
 public:
  constexpr SPAposition() = default;
  constexpr SPAposition(double x, double y, double z) : xyz_{x, y, z} {}

  constexpr double x() const { return xyz_[0]; }
  constexpr double y() const { return xyz_[1]; }
  constexpr double z() const { return xyz_[2]; }
  constexpr double coordinate(int axis) const { return xyz_[axis]; }

  // Exact; `same_point` compares within a tolerance.
  bool operator==(const SPAposition&) const = default;

 private:
  double xyz_[3] = {};
};

constexpr SPAvector operator-(const SPAposition& a, const SPAposition& b) {
  return {a.x() - b.x(), a.y() - b.y(), a.z() - b.z()};
}
constexpr SPAposition operator+(const SPAposition& p, const SPAvector& v) {
  return {p.x() + v.x(), p.y() + v.y(), p.z() + v.z()};
}
constexpr SPAposition operator-(const SPAposition& p, const SPAvector& v) { return p + -v; }
constexpr SPAposition& operator+=(SPAposition& p, const SPAvector& v) { return p = p + v; }
constexpr SPAposition& operator-=(SPAposition& p, const SPAvector& v) { return p = p - v; }

// `from` at 0, `to` at 1.
constexpr SPAposition interpolate(double fraction, const SPAposition& from, const SPAposition& to) {
  // A fraction outside 0 to 1 extrapolates. From x = 2 to x = 10, a fraction of 0.25 gives 2 + 8 *
  // 0.25 = 4. At 1 the result may differ from `to` by rounding.
  return from + (to - from) * fraction;
}
inline double distance_to_point(const SPAposition& a, const SPAposition& b) { return (a - b).len(); }

// Not transitive: a may match b and b match c while a and c lie further apart than the tolerance.
inline bool same_point(const SPAposition& a, const SPAposition& b, double tolerance = SPAresabs) {
  return (a - b).is_zero(tolerance);
}
inline bool same_vector(const SPAvector& a, const SPAvector& b, double tolerance = SPAresabs) {
  return (a - b).is_zero(tolerance);
}

// Tolerances are angles. `parallel` means the same way, `biparallel` either way; a zero vector is neither.
bool parallel(const SPAvector& a, const SPAvector& b, double tolerance = SPAresnor);
bool antiparallel(const SPAvector& a, const SPAvector& b, double tolerance = SPAresnor);
bool biparallel(const SPAvector& a, const SPAvector& b, double tolerance = SPAresnor);
bool perpendicular(const SPAvector& a, const SPAvector& b, double tolerance = SPAresnor);

// Acts on row vectors: row i is the image of axis i.
class SPAmatrix {
 public:
  // The identity, from the initial values of the rows.
  constexpr SPAmatrix() = default;
  constexpr SPAmatrix(const SPAvector& row0, const SPAvector& row1, const SPAvector& row2) : rows_{row0, row1, row2} {}

  constexpr const SPAvector& row(int i) const { return rows_[i]; }
  constexpr SPAvector column(int j) const { return {element(0, j), element(1, j), element(2, j)}; }
  constexpr double element(int i, int j) const { return rows_[i].component(j); }

  // The triple product of the rows: 1 for the identity, negative when the matrix mirrors, 0 when
  // it is singular.
  constexpr double determinant() const { return rows_[0] % (rows_[1] * rows_[2]); }
  constexpr SPAmatrix transpose() const { return {column(0), column(1), column(2)}; }
  // Raises GEOMETRY_DEGENERATE for a singular matrix.
  SPAmatrix inverse() const;

  bool operator==(const SPAmatrix&) const = default;

 private:
  SPAvector rows_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Weights each row by one component of `v`, which is why row i must be the image of axis i.
constexpr SPAvector operator*(const SPAvector& v, const SPAmatrix& m) {
  return v.x() * m.row(0) + v.y() * m.row(1) + v.z() * m.row(2);
}
// Each row of `a` is the image of an axis, which `b` then maps further. So v * (a * b) equals (v *
// a) * b up to rounding: `a` acts first.
constexpr SPAmatrix operator*(const SPAmatrix& a, const SPAmatrix& b) {
  return {a.row(0) * b, a.row(1) * b, a.row(2) * b};
}
constexpr SPAmatrix operator*(const SPAmatrix& m, double k) { return {m.row(0) * k, m.row(1) * k, m.row(2) * k}; }

// Maps p to p * affine() * scaling() + translation(). The scaling is positive and the affine part keeps volumes.
class SPAtransf {
 public:
  SPAtransf() = default;
  // Maps p to p * linear * scaling + translation; any scale in `linear` moves to `scaling()`.
  SPAtransf(const SPAmatrix& linear, const SPAvector& translation, double scaling = 1);

  const SPAmatrix& affine() const { return affine_; }
  double scaling() const { return scaling_; }
  const SPAvector& translation() const { return translation_; }

  bool identity() const;
  bool rotate() const;
  // The sign of the affine part is enough, because the scaling is positive and cannot hide a
  // reflection.
  bool reflect() const { return affine_.determinant() < 0; }
  // Whether it changes angles, as uneven scaling does, or is singular.
  bool shear() const;

  // Raises GEOMETRY_DEGENERATE for a singular transform.
  SPAtransf inverse() const;

  bool operator==(const SPAtransf&) const = default;

 private:
  // Scaling is kept out of the matrix so that directions can be mapped by the affine part alone.
  SPAmatrix affine_;
  double scaling_ = 1;
  SPAvector translation_;
};

// Displacements take the scaling but not the translation, which would cancel in the difference of
// two mapped positions.
inline SPAvector operator*(const SPAvector& v, const SPAtransf& t) { return v * t.affine() * t.scaling(); }
// Leaves out the scaling and normalises again, since a shear can still change the length. Under a
// pure scaling by 2, the unit vector (1, 0, 0) stays as it is, while the same SPAvector becomes
// (2, 0, 0).
inline SPAunit_vector operator*(const SPAunit_vector& v, const SPAtransf& t) { return normalise(v * t.affine()); }
inline SPAposition operator*(const SPAposition& p, const SPAtransf& t) {
  // The translation is added last and is not itself scaled: with a scaling of 2 and a translation
  // of (1, 0, 0), the point (3, 0, 0) goes to (7, 0, 0).
  return SPAposition() + (p - SPAposition()) * t + t.translation();
}
// `first`, then `second`.
SPAtransf operator*(const SPAtransf& first, const SPAtransf& second);

inline SPAvector& operator*=(SPAvector& v, const SPAtransf& t) { return v = v * t; }
// Needed beside the SPAvector overload, which would otherwise accept a unit vector and store the
// scaled result in it.
inline SPAunit_vector& operator*=(SPAunit_vector& v, const SPAtransf& t) { return v = v * t; }
inline SPAposition& operator*=(SPAposition& p, const SPAtransf& t) { return p = p * t; }
inline SPAtransf& operator*=(SPAtransf& first, const SPAtransf& second) { return first = first * second; }

// These keep the origin where it is, but for `translate_transf`.
SPAtransf scale_transf(double factor);
SPAtransf scale_transf(double x, double y, double z);
SPAtransf translate_transf(const SPAvector& offset);
SPAtransf rotate_transf(double angle, const SPAvector& axis);
SPAtransf reflect_transf(const SPAvector& normal);

// Takes the world's origin and axes to the given ones. `y_axis` is first made perpendicular to `x_axis`.
SPAtransf coordinate_transf(const SPAposition& origin, const SPAvector& x_axis, const SPAvector& y_axis);

// `interval_finite_above` has an end but no start. An empty interval is finite.
enum interval_type {
  interval_unknown,
  interval_finite,
  interval_finite_below,
  interval_finite_above,
  interval_infinite
};

// Empty at first. An end that is missing is at SPA_INFINITY.
class SPAinterval {
 public:
  constexpr SPAinterval() = default;
  // A single value makes an interval of length 0, which is not empty.
  constexpr explicit SPAinterval(double value) : start_(value), end_(value) {}
  // In either order.
  constexpr SPAinterval(double a, double b) : start_(b < a ? b : a), end_(b < a ? a : b) {}
  static constexpr SPAinterval whole_line() { return {-SPA_INFINITY, SPA_INFINITY}; }

  constexpr double start_pt() const { return start_; }
  constexpr double end_pt() const { return end_; }
  // Meant for finite intervals: the whole line would add opposite infinities and give NaN.
  constexpr double mid_pt() const { return (start_ + end_) / 2; }
  // Without the test, the ends of an empty interval would give a length of minus infinity.
  constexpr double length() const { return empty() ? 0 : end_ - start_; }
  // Weighting both ends, instead of adding a fraction of the length, returns finite ends exactly
  // at 0 and 1.
  constexpr double interpolate(double fraction) const { return (1 - fraction) * start_ + fraction * end_; }

  // Written as a negation so that an end that is NaN also makes the interval empty.
  constexpr bool empty() const { return !(start_ <= end_); }
  constexpr bool bounded_below() const { return start_ > -SPA_INFINITY; }
  constexpr bool bounded_above() const { return end_ < SPA_INFINITY; }
  // The ends of an empty interval pass both tests, so a true answer does not mean that there is
  // any value inside.
  constexpr bool finite() const { return bounded_below() && bounded_above(); }
  interval_type type() const;

  // The tolerance widens both ends: [2, 5] with 0.1 accepts 5.05. No finite tolerance makes an
  // empty interval contain a value.
  constexpr bool contains(double value, double tolerance = 0) const {
    return value >= start_ - tolerance && value <= end_ + tolerance;
  }
  // Check for an empty interval first, as there any finite value would come back as SPA_INFINITY.
  constexpr double clamp(double value) const { return value < start_ ? start_ : value > end_ ? end_ : value; }
  SPAinterval enlarged(double margin) const;

  SPAinterval operator-() const;
  SPAinterval& operator|=(const SPAinterval& other);
  SPAinterval& operator&=(const SPAinterval& other);
  bool operator==(const SPAinterval&) const = default;

 private:
  // Start above end is the mark of an empty interval. The constructor with two ends puts them in
  // order, so numbers given to it never produce this state: (5, 2) becomes [2, 5].
  double start_ = SPA_INFINITY;
  double end_ = -SPA_INFINITY;
};

// The left operand is taken by value, so the copy is changed and both arguments stay as they were.
inline SPAinterval operator|(SPAinterval a, const SPAinterval& b) { return a |= b; }
inline SPAinterval operator&(SPAinterval a, const SPAinterval& b) { return a &= b; }

// Axis-aligned; empty at first.
class SPAbox {
 public:
  constexpr SPAbox() = default;
  // A box without size but not empty: it contains its one point.
  constexpr explicit SPAbox(const SPAposition& point) : SPAbox(point, point) {}
  // Any two opposite corners.
  constexpr SPAbox(const SPAposition& a, const SPAposition& b)
      : ranges_{{a.x(), b.x()}, {a.y(), b.y()}, {a.z(), b.z()}} {}
  constexpr SPAbox(const SPAinterval& x, const SPAinterval& y, const SPAinterval& z) : ranges_{x, y, z} {}

  constexpr const SPAinterval& x_range() const { return ranges_[0]; }
  constexpr const SPAinterval& y_range() const { return ranges_[1]; }
  constexpr const SPAinterval& z_range() const { return ranges_[2]; }
  constexpr const SPAinterval& range(int axis) const { return ranges_[axis]; }

  SPAposition low() const { return corner(0); }
  // Index 7 has all three bits set, so every axis takes its high end; index 0 takes every low end.
  SPAposition high() const { return corner(7); }
  SPAposition mid() const { return interpolate(0.5, low(), high()); }
  // Bits 0, 1 and 2 of `index` choose the high end of x, y and z.
  SPAposition corner(int index) const;
  // The length of the diagonal; 0 when empty.
  double diagonal() const;

  bool empty() const;
  bool finite() const;
  bool contains(const SPAposition& point, double tolerance = SPAresabs) const;
  bool overlaps(const SPAbox& other, double tolerance = SPAresabs) const;
  // The values that (p - origin) % direction takes in the box.
  SPAinterval extent_along(const SPAposition& origin, const SPAvector& direction) const;

  SPAbox& operator|=(const SPAbox& other);
  // A point joins as a box of size 0, so one union serves both cases.
  SPAbox& operator|=(const SPAposition& point) { return *this |= SPAbox(point); }
  SPAbox& operator&=(const SPAbox& other);
  bool operator==(const SPAbox&) const = default;

 private:
  SPAinterval ranges_[3];
};

inline SPAbox operator|(SPAbox a, const SPAbox& b) { return a |= b; }
inline SPAbox operator&(SPAbox a, const SPAbox& b) { return a &= b; }
// The box around the transformed box.
SPAbox operator*(const SPAbox& box, const SPAtransf& t);
inline SPAbox& operator*=(SPAbox& box, const SPAtransf& t) { return box = box * t; }
SPAbox enlarge_box(const SPAbox& box, double margin);

// A point and a displacement in a surface's parameter space.
struct SPApar_pos {
  double u = 0;
  double v = 0;

  bool operator==(const SPApar_pos&) const = default;
};

// Measured in parameter units, so `len` is not a distance in space.
struct SPApar_vec {
  double du = 0;
  double dv = 0;

  double len() const { return std::hypot(du, dv); }
};

// Periods are ignored: on a u period of 10, going from 9 to 1 gives du = -8 and not 2. Bring one
// value close with `nearest_in_period` where the short way is wanted.
constexpr SPApar_vec operator-(const SPApar_pos& a, const SPApar_pos& b) { return {a.u - b.u, a.v - b.v}; }
constexpr SPApar_pos operator+(const SPApar_pos& p, const SPApar_vec& d) { return {p.u + d.du, p.v + d.dv}; }
constexpr SPApar_vec operator*(const SPApar_vec& d, double k) { return {d.du * k, d.dv * k}; }

// Empty at first.
class SPApar_box {
 public:
  constexpr SPApar_box() = default;
  constexpr SPApar_box(const SPAinterval& u, const SPAinterval& v) : u_(u), v_(v) {}
  constexpr SPApar_box(const SPApar_pos& a, const SPApar_pos& b) : u_(a.u, b.u), v_(a.v, b.v) {}

  constexpr const SPAinterval& u_range() const { return u_; }
  constexpr const SPAinterval& v_range() const { return v_; }
  constexpr SPApar_pos low() const { return {u_.start_pt(), v_.start_pt()}; }
  constexpr SPApar_pos high() const { return {u_.end_pt(), v_.end_pt()}; }
  constexpr SPApar_pos mid() const { return {u_.mid_pt(), v_.mid_pt()}; }

  // One empty range is enough, since a point needs both a u and a v.
  constexpr bool empty() const { return u_.empty() || v_.empty(); }
  constexpr bool finite() const { return u_.finite() && v_.finite(); }
  constexpr bool contains(const SPApar_pos& uv, double tolerance = 0) const {
    return u_.contains(uv.u, tolerance) && v_.contains(uv.v, tolerance);
  }

  // Both unions are worked out before the assignment, so joining a box to itself is harmless.
  SPApar_box& operator|=(const SPApar_box& other) { return *this = {u_ | other.u_, v_ | other.v_}; }
  SPApar_box& operator|=(const SPApar_pos& uv) { return *this |= SPApar_box(uv, uv); }
  bool operator==(const SPApar_box&) const = default;

 private:
  SPAinterval u_;
  SPAinterval v_;
};

// `value` moved by whole periods to lie as near to `target` as it can.
inline double nearest_in_period(double value, double target, double period) {
  // The result is at most half a period from `target`, apart from rounding. For value 1, target 27
  // and period 10, 2.6 rounds to 3 and gives 31, which is nearer than 21. The period must not be
  // 0.
  return value + period * std::round((target - value) / period);
}
