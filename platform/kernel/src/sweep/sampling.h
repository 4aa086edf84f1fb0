#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <gp_XYZ.hxx>

// Curves and surfaces that are known only by their values. Parameters run from 0 to 1.
namespace kernel::sweep {

using CurveFunction = std::function<gp_XYZ(double)>;
using SurfaceFunction = std::function<gp_XYZ(double, double)>;

// The inner parameters, ascending, at which a function changes from one formula to the next.
using Breaks = std::vector<double>;

// One face of a sweep or skin: u runs along the section, v from section to section.
struct Patch {
  SurfaceFunction point;
  Breaks uBreaks;
  Breaks vBreaks;
};

inline gp_XYZ lerp(const gp_XYZ& from, const gp_XYZ& to, double fraction) { return from + (to - from) * fraction; }
inline double distance(const gp_XYZ& a, const gp_XYZ& b) { return (a - b).Modulus(); }

// The part of `v` at right angles to a unit vector.
inline gp_XYZ across(const gp_XYZ& v, const gp_XYZ& unit) { return v - unit * v.Dot(unit); }

// A unit vector, or zero for a vector too short to have a direction.
inline gp_XYZ direction(const gp_XYZ& v) { return v.SquareModulus() > 1e-28 ? v.Normalized() : gp_XYZ(); }

inline double angleBetween(const gp_XYZ& a, const gp_XYZ& b) { return std::atan2(a.CrossMagnitude(b), a.Dot(b)); }

// `v` turned right-handed about a unit vector.
inline gp_XYZ turned(const gp_XYZ& v, const gp_XYZ& axis, double angle) {
  return v + across(v, axis) * (std::cos(angle) - 1) + axis.Crossed(v) * std::sin(angle);
}

// `v` under the smallest rotation that takes one unit vector to another.
inline gp_XYZ carried(const gp_XYZ& v, const gp_XYZ& from, const gp_XYZ& to) {
  const gp_XYZ axis = direction(from.Crossed(to));
  return axis.SquareModulus() > 0 ? turned(v, axis, angleBetween(from, to)) : v;
}

// A point of a curve and the unit tangent there.
struct Heading {
  gp_XYZ point;
  gp_XYZ tangent;
};

// A unit vector across a curve, taken a short way along it without turning about it.
gp_XYZ transported(gp_XYZ v, const Heading& from, const Heading& to);

// `count` equal steps, both ends included.
std::vector<gp_XYZ> sample(const CurveFunction& curve, int count);

gp_XYZ derivative(const CurveFunction& curve, double t);

// The normal of a closed polygon, as long as the area that it encloses.
gp_XYZ areaVector(const std::vector<gp_XYZ>& polygon);

gp_XYZ average(const std::vector<gp_XYZ>& points);

// Where a function with one dip between `low` and `high` is least.
double minimize(const std::function<double(double)>& cost, double low, double high);

// Where a function is least between 0 and 1: the best of `count` steps, refined.
double minimizeBySteps(const std::function<double(double)>& cost, int count);

// Where a test that holds at `good` and fails at `bad` turns.
double bisect(const std::function<bool(double)>& holds, double good, double bad);

// The parameters, near `guess`, at which two curves come closest. They may lie beyond the curves' ends.
std::pair<double, double> closestApproach(const CurveFunction& first, const CurveFunction& second,
                                          std::pair<double, double> guess);

// The parameter, near `guess`, at which a curve passes through a plane.
double planeCrossing(const CurveFunction& curve, const gp_XYZ& root, const gp_XYZ& normal, double guess);

// Where a curve that ends at a corner, near `guess.first`, meets one that starts there, each cut back or run on.
std::pair<double, double> mitre(const CurveFunction& before, const CurveFunction& after,
                                std::pair<double, double> guess);

// The breaks between `from` and `to`, which may descend, as fractions of that stretch.
Breaks breaksWithin(const Breaks& breaks, double from, double to);

// Sorts, and keeps one of each cluster.
Breaks distinct(Breaks breaks, double tolerance);

// Remembers each answer: a grid of samples asks for the same rows and columns again and again.
template <class Compute>
auto memoized(Compute compute) {
  using Value = decltype(compute(0.0));
  return [compute = std::move(compute), known = std::make_shared<std::map<double, Value>>()](double t) -> const Value& {
    auto found = known->find(t);
    if (found == known->end()) found = known->emplace(t, compute(t)).first;
    return found->second;
  };
}

}  // namespace kernel::sweep
