// What all curves do alike.

#include "kernel/curve.h"

#include <algorithm>
#include <array>

#include "geometry/search.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

// Five-point Gauss-Legendre quadrature of the speed.
double roughLength(const curve& c, const SPAinterval& piece) {
  // The nodes are for a range from -1 to 1 and the weights add up to 2, hence the factor of half
  // the piece. At a constant speed of 3 over a piece from 0 to 4, the sum is 6 and the length 12.
  constexpr std::array<std::pair<double, double>, 5> kNodes{{{-0.9061798459386640, 0.2369268850561891},
                                                             {-0.5384693101056831, 0.4786286704993665},
                                                             {0, 0.5688888888888889},
                                                             {0.5384693101056831, 0.4786286704993665},
                                                             {0.9061798459386640, 0.2369268850561891}}};
  const double half = piece.length() / 2;
  double sum = 0;
  for (const auto& [node, weight] : kNodes) sum += weight * c.eval_deriv(piece.mid_pt() + node * half).len();
  return sum * half;
}

// Halves the piece until the two halves together agree with the estimate for the whole. Each half
// then brings its own estimate along, so no piece is measured twice.
double refinedLength(const curve& c, const SPAinterval& piece, double estimate, int halvingsLeft) {
  const SPAinterval first(piece.start_pt(), piece.mid_pt());
  const SPAinterval second(piece.mid_pt(), piece.end_pt());
  const double a = roughLength(c, first);
  const double b = roughLength(c, second);
  // Written as a negated comparison so that a length that is not a number ends the recursion too.
  // The small absolute term does the same for pieces of almost no length, where a relative limit
  // would be about zero.
  if (halvingsLeft == 0 || !(std::abs(a + b - estimate) > 1e-10 * estimate + 1e-14)) return a + b;
  return refinedLength(c, first, a, halvingsLeft - 1) + refinedLength(c, second, b, halvingsLeft - 1);
}

// A part of the range with the same points that is no longer than the curve.
SPAinterval onceOver(const curve& c, const SPAinterval& range) {
  // A closed curve repeats after one turn, so a longer finite range is cut to one turn from its
  // own start: on a circle, 1 to 8 becomes 1 to about 7.28. A range with a missing end becomes the
  // natural range, or its overlap with that on an open curve.
  const SPAinterval whole = c.natural_range();
  if (!c.closed()) return range.finite() ? range : range & whole;
  if (range.length() <= whole.length()) return range;
  return range.finite() ? SPAinterval(range.start_pt(), range.start_pt() + whole.length()) : whole;
}

curve_foot footAt(const curve& c, double param) { return {c.eval_position(param), c.eval_direction(param), param}; }

bool liesOn(const curve& part, const curve& whole, double tolerance) {
  // A line has no size to go by, so it is tried over a stretch that is long for a model.
  constexpr double kReach = 100;
  // Dividing by the speed turns the reach into parameters, so the line is tried 100 units to both
  // sides of parameter 0 whatever its scale.
  const SPAinterval range =
      is_straight(part) ? SPAinterval(0).enlarged(kReach / part.eval_deriv(0).len()) : part.natural_range();
  constexpr std::array kFractions{0.0, 0.07, 0.19, 0.31, 0.43, 0.53, 0.67, 0.79, 0.91, 1.0};
  // Splines are also tried at their sample parameters, which include the knots, since the shape
  // may change between the fixed fractions.
  const auto onWhole = [&](double param) { return whole.test_point(part.eval_position(param), tolerance); };
  return std::ranges::all_of(kFractions, [&](double f) { return onWhole(range.interpolate(f)); }) &&
         (!is_intcurve(part) || std::ranges::all_of(part.sample_params(range), onWhole));
}

}  // namespace

// Reversing moves the point at t to -t, so the limits must turn with it: 1 to 3 becomes -3 to -1.
// Doing one without the other would leave a different part of the curve.
curve& curve::negate() {
  reverse();
  subset_range = -subset_range;
  return *this;
}

SPAunit_vector curve::eval_direction(double param) const {
  const curve_point at = eval(param);
  const SPAinterval whole = natural_range();
  // A spline with a repeated control point stands still there; it leaves along its second derivative.
  if (!is_intcurve(*this) || at.first.len() > 1e-12 * at.second.len() * whole.length()) return normalise(at.first);
  // Just before the end the first derivative is about the second times a negative step, so the
  // curve arrives against its second derivative; hence the minus sign there.
  return normalise(param < whole.end_pt() ? at.second : -at.second);
}

// Takes from the second derivative its part along the curve, which is mere change of speed, and
// divides by the speed squared. On a circle of radius 2 both derivatives have length 2, which
// gives 2 / 4 = 0.5, pointing to the centre. Where the curve stands still the result is zero.
SPAvector curve::eval_curvature(double param) const {
  const curve_point at = eval(param);
  const double speedSquared = at.first.len_sq();
  if (speedSquared == 0) return {};
  return (at.second - at.first * (at.first % at.second / speedSquared)) / speedSquared;
}

// The nearest parameter as it stands on an open curve. On a closed one the same point has a
// parameter in every turn, and the guess, or else the curve's own range, decides which is given.
double curve::param(const SPAposition& point, std::optional<double> guess) const {
  const double found = nearest_param(point);
  if (!closed()) return found;

  const SPAinterval whole = natural_range();
  const double slack = 1e-10 * whole.length();
  const SPAinterval range = param_range();
  // The seam has two parameters; without a guess it goes by the start, even where rounding puts
  // the point just before the end.
  const double unguided = found > whole.end_pt() - slack ? whole.start_pt() : found;
  if (!guess && (range.empty() || range.contains(unguided))) return unguided;
  // With a circle limited to 5 to 8, a point found at 1 lies outside, so it moves to the turn
  // nearest the middle, 6.5, and becomes about 7.28.
  const double moved = nearest_in_period(found, guess.value_or(range.mid_pt()), whole.length());
  if (periodic()) return moved;
  // A curve that is closed but not periodic has no further turns, so the moved parameter counts
  // only within the natural range. That still lets a guess near the end choose the end over the
  // start for a point on the seam.
  return whole.contains(moved, slack) ? whole.clamp(moved) : found;
}

curve_foot curve::point_perp(const SPAposition& point, std::optional<double> guess) const {
  return footAt(*this, param(point, guess));
}

curve_foot curve::closest_point(const SPAposition& point, const SPAinterval& range) const {
  require(!range.empty(), API_BAD_ARGUMENT, "the range is empty");
  // The distance to a line grows steadily on both sides of the foot, so clamping the foot gives
  // the nearest point of the range.
  if (is_straight(*this)) return footAt(*this, range.clamp(param(point)));
  // This search must not go through param: nearest_param of ellipses and splines itself falls back
  // on closest_point, and the two would call each other without end.
  return footAt(*this, nearestParameter(sample_params(onceOver(*this, range)), [&](double t) {
    const curve_point at = eval(t);
    return Separation(at.position - point, at.first);
  }));
}

bool curve::test_point(const SPAposition& point, double tolerance) const {
  return same_point(eval_position(nearest_param(point)), point, tolerance);
}

SPAinterval curve::param_range() const {
  // Limits on a periodic curve may run across the seam, such as 5 to 8 on a circle. Intersecting
  // them with the natural range would cut off all past the full turn.
  return periodic() && subset_range.finite() ? subset_range : natural_range() & subset_range;
}

SPAinterval curve::param_range(const SPAbox& /*region*/) const { return param_range(); }

// Boxes the sample points and, between neighbouring samples, the points where a coordinate turns
// back. The samples must be close enough that a coordinate turns at most once between two of them.
SPAbox curve::bound(const SPAinterval& range) const {
  if (range.empty()) return {};
  const std::vector<double> samples = sample_params(onceOver(*this, range));
  SPAbox box(eval_position(samples.front()));
  for (size_t i = 1; i < samples.size(); ++i) {
    box |= eval_position(samples[i]);
    const SPAinterval piece = insideOf(samples[i - 1], samples[i]);
    const SPAvector start = eval_deriv(piece.start_pt());
    const SPAvector end = eval_deriv(piece.end_pt());
    for (int axis = 0; axis < 3; ++axis) {
      // The limit is relative to both speeds, so that slopes which differ in sign only by rounding
      // do not start a root search.
      const bool turns = start.component(axis) * end.component(axis) < -1e-24 * start.len() * end.len();
      if (!turns) continue;
      const auto slope = [&](double t) { return eval_deriv(t).component(axis); };
      box |=
          eval_position(findRoot(slope, piece.start_pt(), start.component(axis), piece.end_pt(), end.component(axis)));
    }
  }
  return box;
}

double curve::length(double from, double to) const {
  constexpr int kMaxHalvings = 12;
  requireUsable(from, to);
  // The pieces end at the samples, which for a spline include its knots. The quadrature expects a
  // smooth speed and would converge slowly across a knot.
  const std::vector<double> samples = sample_params({from, to});
  double sum = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    const SPAinterval piece(samples[i - 1], samples[i]);
    sum += refinedLength(*this, piece, roughLength(*this, piece), kMaxHalvings);
  }
  return to < from ? -sum : sum;
}

// The inverse of length: finds the parameter at a signed distance along the curve from the datum.
// An open curve stops at its end when the distance is more than what is left.
double curve::length_param(double datum, double length) const {
  requireUsable(datum, length);
  if (is_straight(*this)) return datum + length / eval_deriv(datum).len();

  const SPAinterval whole = natural_range();
  const double turn = std::copysign(whole.length(), length);
  const double limit = closed() ? datum + turn : (length < 0 ? whole.start_pt() : whole.end_pt());
  const double available = this->length(datum, limit);
  if (available == 0 || (!closed() && std::abs(length) >= std::abs(available))) return limit;

  // Whole turns are taken off first, so that the root lies between the datum and one turn on. With
  // 10 round the curve, a length of 23 gives 2 turns and a rest of 3; -23 gives 2 turns backwards
  // and a rest of -3, since turn and available carry the sign of the length.
  const double turns = closed() ? std::floor(length / available) : 0;
  const double rest = length - turns * available;
  const auto excess = [&](double t) { return this->length(datum, t) - rest; };
  return turns * turn + findRoot(excess, limit, available - rest, datum, -rest);
}

// Both directions are needed: a spline that is a piece of a longer one lies on it, but not the
// other way round. Curves of different classes never count as the same, even with the same points.
bool same_curve(const curve& a, const curve& b, double tolerance) {
  return a.type() == b.type() && (a == b || (liesOn(a, b, tolerance) && liesOn(b, a, tolerance)));
}
