/*
 * Does the arithmetic of vectors, matrices, transforms, intervals and boxes. Between vectors, * is
 * the cross product and % the dot product. Vectors are rows that stand to the left of a matrix, so
 * the rows of a matrix are the images of the axes, and a product of transforms applies the left
 * one first. The constructor of SPAtransf splits what it is given into a matrix and a scale that
 * is not negative, and the tests, the inverse and the products rely on that split. Intersections
 * that come out empty are reset to the default empty value.
 */
#include "kernel/math.h"

#include <algorithm>
#include <array>

#include "runtime/errors.h"

namespace {

// How far from orthonormal a matrix may be and still count as a rotation; stored matrices are rounded.
constexpr double kShearTolerance = 1e-7;

// A factor this near to 1 is rounding error. Dividing by it would change the last digits of exact data.
bool isUnity(double factor) { return std::abs(factor - 1) < 1e-15; }

bool isIdentity(const SPAmatrix& m, double tolerance) {
  return std::ranges::all_of(std::array{0, 1, 2},
                             [&](int i) { return same_vector(m.row(i), SPAmatrix().row(i), tolerance); });
}

// A zero vector stays zero instead of turning into not-a-number. directionOf is for callers that
// cannot go on without a direction and refuses it.
SPAvector unitOrZero(const SPAvector& v) {
  const double length = v.len();
  if (length == 0) return {};
  return isUnity(length) ? v : v / length;
}

SPAunit_vector directionOf(const SPAvector& v) {
  kernel::require(v.len() > 0, GEOMETRY_DEGENERATE, "a direction has no length");
  return normalise(v);
}

}  // namespace

SPAunit_vector::SPAunit_vector(double x, double y, double z) : SPAvector(unitOrZero({x, y, z})) {}

SPAunit_vector make_ortho(const SPAvector& v) {
  const SPAunit_vector direction = normalise(v);
  // The axis must not be near the direction, or the subtraction would leave little but rounding
  // error. If x is at least 0.7, y is at most about 0.71, so the chosen axis is always some 44
  // degrees or more away.
  const SPAvector axis = std::abs(direction.x()) < 0.7 ? SPAvector(1, 0, 0) : SPAvector(0, 1, 0);
  return normalise(axis - direction * (axis % direction));
}

// Works for vectors of any length and stays accurate near 0 and pi, where an arc cosine loses
// digits.
double angle_between(const SPAvector& a, const SPAvector& b) { return std::atan2((a * b).len(), a % b); }

bool parallel(const SPAvector& a, const SPAvector& b, double tolerance) {
  // The first test also rules out zero vectors, whose angle would come out as 0 and count as
  // parallel.
  return a % b > 0 && angle_between(a, b) <= tolerance;
}

bool antiparallel(const SPAvector& a, const SPAvector& b, double tolerance) { return parallel(a, -b, tolerance); }

bool biparallel(const SPAvector& a, const SPAvector& b, double tolerance) {
  return parallel(a, b, tolerance) || antiparallel(a, b, tolerance);
}

// Scaled by the lengths, the tolerance is the cosine of the angle. A zero vector counts as
// perpendicular to everything.
bool perpendicular(const SPAvector& a, const SPAvector& b, double tolerance) {
  return std::abs(a % b) <= tolerance * a.len() * b.len();
}

SPAmatrix SPAmatrix::inverse() const {
  // A zero determinant gives an infinite factor, which the next line refuses along with
  // not-a-number.
  const double factor = 1 / determinant();
  kernel::require(std::isfinite(factor), GEOMETRY_DEGENERATE, "the matrix is singular");
  // The cross products of the rows are the cofactors. For a diagonal of 2, 4 and 5 the determinant
  // is 40 and the first product is 20 along x, which gives 20 / 40 = 0.5.
  return SPAmatrix(row(1) * row(2), row(2) * row(0), row(0) * row(1)).transpose() * factor;
}

SPAtransf::SPAtransf(const SPAmatrix& linear, const SPAvector& translation, double scaling)
    : affine_(scaling < 0 ? linear * -1 : linear), scaling_(std::abs(scaling)), translation_(translation) {
  // The cube root of the determinant is the mean stretch. A diagonal of 2, 2, 2 with a scaling of
  // 3 becomes the identity with a scaling of 6. A negative scaling has already gone into the
  // matrix as a reflection, and a flattening matrix has no size to take out and stays as it is.
  const double size = std::cbrt(std::abs(linear.determinant()));
  if (size == 0 || isUnity(size)) return;
  affine_ = {affine_.row(0) / size, affine_.row(1) / size, affine_.row(2) / size};
  scaling_ *= size;
}

bool SPAtransf::identity() const {
  return !rotate() && std::abs(scaling_ - 1) <= SPAresnor && translation_.is_zero(SPAresnor);
}

// True of mirrors and shears as well, as it asks just whether the matrix differs from the
// identity.
bool SPAtransf::rotate() const { return !isIdentity(affine_, SPAresnor); }

// A matrix times its transpose is the identity exactly when its rows are perpendicular unit
// vectors. The negated comparison counts a scale of zero or not-a-number as a shear.
bool SPAtransf::shear() const { return !(scaling_ > 0) || !isIdentity(affine_ * affine_.transpose(), kShearTolerance); }

SPAtransf SPAtransf::inverse() const {
  kernel::require(scaling_ > 0, GEOMETRY_DEGENERATE, "the transform is singular");
  const SPAmatrix back = affine_.inverse();
  // Undoes the steps in reverse, so the shift is carried back through the matrix and the scale.
  // Doubling and then moving by 4 along x is undone by halving and moving by -2.
  return {back, -translation_ * back / scaling_, 1 / scaling_};
}

SPAtransf operator*(const SPAtransf& first, const SPAtransf& second) {
  // The first shift goes through the second transform. Moving by 1 and then doubling shifts by 2;
  // doubling and then moving shifts by 1.
  return {first.affine() * second.affine(), first.translation() * second + second.translation(),
          first.scaling() * second.scaling()};
}

SPAtransf scale_transf(double factor) { return {SPAmatrix(), SPAvector(), factor}; }

// Uneven factors are split as well: 2, 4 and 1 give a scaling of 2 and a matrix with the diagonal
// 1, 2 and 0.5.
SPAtransf scale_transf(double x, double y, double z) { return {SPAmatrix({x, 0, 0}, {0, y, 0}, {0, 0, z}), {}}; }

SPAtransf translate_transf(const SPAvector& offset) { return {SPAmatrix(), offset}; }

SPAtransf rotate_transf(double angle, const SPAvector& axis) {
  const SPAunit_vector k = directionOf(axis);
  const auto turned = [&](const SPAvector& v) {
    // The part along the axis stays and the rest turns in the plane across it, by the right-hand
    // rule: a quarter turn about z takes x to y.
    const SPAvector along = k * (k % v);
    return along + (v - along) * std::cos(angle) + (k * v) * std::sin(angle);
  };
  return {SPAmatrix(turned({1, 0, 0}), turned({0, 1, 0}), turned({0, 0, 1})), {}};
}

SPAtransf reflect_transf(const SPAvector& normal) {
  const SPAunit_vector n = directionOf(normal);
  const auto mirrored = [&](const SPAvector& v) { return v - n * (2 * (n % v)); };
  return {SPAmatrix(mirrored({1, 0, 0}), mirrored({0, 1, 0}), mirrored({0, 0, 1})), {}};
}

// y_axis need not be perpendicular to x_axis; it just tells on which side y lies. From (1, 0, 0)
// and (1, 1, 0) come z = (0, 0, 1) and y = (0, 1, 0). Parallel axes are refused, as their cross
// product has no length.
SPAtransf coordinate_transf(const SPAposition& origin, const SPAvector& x_axis, const SPAvector& y_axis) {
  const SPAunit_vector x = directionOf(x_axis);
  const SPAunit_vector z = directionOf(x * y_axis);
  return {SPAmatrix(x, z * x, z), origin - SPAposition()};
}

interval_type SPAinterval::type() const {
  if (bounded_below()) return bounded_above() ? interval_finite : interval_finite_below;
  return bounded_above() ? interval_finite_above : interval_infinite;
}

SPAinterval SPAinterval::enlarged(double margin) const {
  // The margin may be negative. Shrinking 0 to 1 by 0.6 would make the ends pass each other, 0.6
  // and 0.4, and gives the empty interval.
  return start_ - margin <= end_ + margin ? SPAinterval(start_ - margin, end_ + margin) : SPAinterval();
}

// Subtracting from 0 rather than negating keeps an end at 0 from becoming negative zero.
SPAinterval SPAinterval::operator-() const { return empty() ? *this : SPAinterval(0 - end_, 0 - start_); }

SPAinterval& SPAinterval::operator|=(const SPAinterval& other) {
  start_ = std::min(start_, other.start_);
  end_ = std::max(end_, other.end_);
  return *this;
}

SPAinterval& SPAinterval::operator&=(const SPAinterval& other) {
  start_ = std::max(start_, other.start_);
  end_ = std::min(end_, other.end_);
  // Ends left the wrong way round would spoil a later union: 0 to 1 and 3 to 4 leave 3 and 1, and
  // joined with 10 to 11 these would give 3 to 11.
  if (empty()) *this = {};
  return *this;
}

SPAposition SPAbox::corner(int index) const {
  // Each bit of the index picks the high end of one axis, x being the lowest bit: 5 is high x, low
  // y, high z.
  const auto end = [&](int axis) { return (index >> axis & 1) != 0 ? range(axis).end_pt() : range(axis).start_pt(); };
  return {end(0), end(1), end(2)};
}

double SPAbox::diagonal() const { return empty() ? 0 : distance_to_point(low(), high()); }

bool SPAbox::empty() const { return std::ranges::any_of(ranges_, &SPAinterval::empty); }

bool SPAbox::finite() const { return std::ranges::all_of(ranges_, &SPAinterval::finite); }

// The point is taken as a box of no size, so the tolerance applies to each axis by itself and is
// not a distance.
bool SPAbox::contains(const SPAposition& point, double tolerance) const { return overlaps(SPAbox(point), tolerance); }

bool SPAbox::overlaps(const SPAbox& other, double tolerance) const {
  return !(enlarge_box(*this, tolerance) & other).empty();
}

// Adds up the least and the greatest share of each axis. For a box of 0 to 2 by 0 to 3 and the
// direction (1, -1, 0), the shares are 0 to 2 and -3 to 0, together -3 to 2. The direction is not
// normalised, so the result grows with its length.
SPAinterval SPAbox::extent_along(const SPAposition& origin, const SPAvector& direction) const {
  if (empty()) return {};
  double least = 0;
  double most = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const double k = direction.component(axis);
    // Not just a shortcut: with an infinite box, zero times infinity would turn the sums into
    // not-a-number.
    if (k == 0) continue;
    const double from = origin.coordinate(axis);
    const SPAinterval part(k * (range(axis).start_pt() - from), k * (range(axis).end_pt() - from));
    least += part.start_pt();
    most += part.end_pt();
  }
  return {least, most};
}

SPAbox& SPAbox::operator|=(const SPAbox& other) {
  for (int axis = 0; axis < 3; ++axis) ranges_[axis] |= other.ranges_[axis];
  return *this;
}

SPAbox& SPAbox::operator&=(const SPAbox& other) {
  for (int axis = 0; axis < 3; ++axis) ranges_[axis] &= other.ranges_[axis];
  // A box that is empty along one axis has no points at all, so the other axes are reset too.
  if (empty()) *this = {};
  return *this;
}

SPAbox operator*(const SPAbox& box, const SPAtransf& t) {
  if (box.empty()) return box;
  const auto image = [&](int axis) {
    // A coordinate of the image is the dot product with a column of the matrix, so its extent
    // along that column is exact. The result is the box around the moved box: a unit cube turned
    // by 45 degrees about z becomes about 1.41 wide in x and y.
    const SPAinterval extent = box.extent_along({}, t.affine().column(axis) * t.scaling());
    const double shift = t.translation().component(axis);
    return SPAinterval(extent.start_pt() + shift, extent.end_pt() + shift);
  };
  return {image(0), image(1), image(2)};
}

SPAbox enlarge_box(const SPAbox& box, double margin) {
  return {box.x_range().enlarged(margin), box.y_range().enlarged(margin), box.z_range().enlarged(margin)};
}
