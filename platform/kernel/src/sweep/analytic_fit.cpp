/*
 * Samples a function at even steps, builds a candidate shape from a few of the points and accepts
 * it once the samples lie within the tolerance of it. For curves a line is tried before a circle
 * and a circle before an ellipse. For surfaces a plane comes first; after that, circles found
 * among the parameter lines suggest axes, and the samples are turned about such an axis into a
 * flat meridian, whose form tells cylinder, cone, sphere and torus apart.
 */
#include "sweep/analytic_fit.h"

#include <algorithm>
#include <numbers>

#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Lin.hxx>

#include "kernel/math.h"

namespace kernel::sweep {
namespace {

using Points = std::vector<gp_XYZ>;

// Prime, so that the samples of a helix or a twist don't fall in step with its turns.
constexpr int kCurveSamples = 23;
// Counts steps, not points: a row has 12 points and a surface is judged by 12 rows, so by 144
// points.
constexpr int kSurfaceSamples = 11;

bool allWithin(const Points& points, double tolerance, const std::function<double(const gp_XYZ&)>& deviation) {
  return std::ranges::all_of(points, [&](const gp_XYZ& point) { return std::abs(deviation(point)) <= tolerance; });
}

const gp_XYZ& farthest(const Points& points, const std::function<double(const gp_XYZ&)>& measure) {
  return *std::ranges::max_element(points, {}, measure);
}

std::optional<gp_Lin> lineThrough(const Points& points, double tolerance) {
  const gp_XYZ& far = farthest(points, [&](const gp_XYZ& p) { return distance(p, points[0]); });
  if (distance(far, points[0]) <= tolerance) return std::nullopt;
  const gp_Lin line(points[0], far - points[0]);
  return allWithin(points, tolerance, [&](const gp_XYZ& p) { return line.Distance(p); }) ? std::optional(line)
                                                                                         : std::nullopt;
}

// Two sides of a large triangle that has the first point and two others as corners.
std::pair<gp_XYZ, gp_XYZ> spanningSides(const Points& points) {
  // The second side ends at the point farthest off the line of the first. Points on one line leave
  // the sides with next to no cross product, so callers check that before they use it.
  const gp_XYZ a = farthest(points, [&](const gp_XYZ& p) { return distance(p, points[0]); }) - points[0];
  return {a, farthest(points, [&](const gp_XYZ& p) { return a.CrossMagnitude(p - points[0]); }) - points[0]};
}

std::optional<gp_Circ> circleThrough(const Points& points, double tolerance) {
  const auto [a, b] = spanningSides(points);
  const gp_XYZ normal = a.Crossed(b);
  // The cross product divided by the length of a is the height of the third corner over side a. So
  // this turns down points that are straight within the tolerance, and coinciding ones, before the
  // division below.
  if (normal.Modulus() <= tolerance * a.Modulus()) return std::nullopt;
  // The circumcentre as seen from the first point. With a = (2, 0, 0) and b = (0, 2, 0) the normal
  // is (0, 0, 4) and this gives (32, 32, 0) / 32 = (1, 1, 0).
  const gp_XYZ toCentre = normal.Crossed(a * b.SquareModulus() - b * a.SquareModulus()) / (2 * normal.SquareModulus());
  const gp_Circ circle(gp_Ax2(points[0] + toCentre, normal), toCentre.Modulus());
  // The second term catches points off the plane, which the distance to the centre hardly shows:
  // 0.1 above a circle of radius 10 that distance grows by just 0.0005.
  const auto deviation = [&](const gp_XYZ& p) {
    const gp_XYZ radial = p - circle.Location().XYZ();
    return std::hypot(radial.Modulus() - circle.Radius(), radial.Dot(circle.Axis().Direction().XYZ()));
  };
  return allWithin(points, tolerance, deviation) ? std::optional(circle) : std::nullopt;
}

std::optional<CurveSpan> asLine(const Points& points, double tolerance) {
  const std::optional<gp_Lin> line = lineThrough(points, tolerance);
  // The line is rebuilt from the first sample to the last, so that it starts at parameter 0 and
  // runs the way the function does. A straight track that returns to its start gives no direction
  // and is turned down.
  const double length = distance(points.front(), points.back());
  if (!line || length <= tolerance) return std::nullopt;
  return CurveSpan{new Geom_Line(points.front(), points.back() - points.front()), 0, length};
}

std::optional<CurveSpan> asCircle(const Points& points, double tolerance) {
  std::optional<gp_Circ> circle = circleThrough(points, tolerance);
  if (!circle) return std::nullopt;
  const gp_XYZ centre = circle->Location().XYZ();
  gp_XYZ normal = circle->Axis().Direction().XYZ();
  // The normal is turned to the side from which the points run counter-clockwise, so that the
  // angle summed below comes out positive.
  if (areaVector(points).Dot(normal) < 0) normal.Reverse();
  double angle = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const gp_XYZ from = points[i - 1] - centre, to = points[i] - centre;
    angle += std::atan2(from.Crossed(to).Dot(normal), from.Dot(to));
  }
  // More than a full turn is refused unless the excess, as arc length, is within the tolerance;
  // then it is cut to one turn. At radius 10 and tolerance 0.001, an excess of 0.00005 passes as
  // 0.0005.
  if (angle <= 0 || (angle - SPA_2PI) * circle->Radius() > tolerance) return std::nullopt;
  return CurveSpan{new Geom_Circle(gp_Ax2(centre, normal, points[0] - centre), circle->Radius()), 0,
                   std::min(angle, SPA_2PI)};
}

// Only one that is traced at an even pace: its points then obey p[i-1] + p[i+1] - 2c = 2 cos(step) (p[i] - c).
std::optional<CurveSpan> asEllipse(const CurveFunction& curve, double tolerance) {
  // Four steps, of which the first four points fix the ellipse. Subtracting the rule above for i =
  // 1 from that for i = 2 removes the centre and leaves the cosine of the step.
  const Points p = sample(curve, 4);
  const gp_XYZ chord = p[2] - p[1];
  const double cosine = (p[1] - p[0] + p[3] - p[2]).Dot(chord) / (2 * chord.SquareModulus());
  // Written as a negation so that NaN, from a chord of zero length, is refused too. A cosine of 0
  // means four quarter turns, the whole ellipse; rounding may push it slightly below, hence the
  // clamp in the next line.
  if (!(cosine > -1e-9 && cosine < 1 - 1e-9)) return std::nullopt;
  const double step = std::acos(std::max(cosine, 0.0));
  const gp_XYZ centre = (p[0] + p[2] - p[1] * (2 * cosine)) / (2 - 2 * cosine);
  // The curve is now centre + a cos(x) + b sin(x), with x = 0 at the first sample; a and b need
  // not be perpendicular.
  const gp_XYZ a = p[0] - centre, b = (p[1] - centre - a * cosine) / std::sin(step);

  // The x at which the curve is farthest from its centre. For a = (0, 1) and b = (-2, 0) it is 90
  // degrees: b becomes the major axis, -a the minor one, and the span starts at 270 degrees.
  const double toMajor = std::atan2(2 * a.Dot(b), a.SquareModulus() - b.SquareModulus()) / 2;
  const gp_XYZ major = a * std::cos(toMajor) + b * std::sin(toMajor);
  const gp_XYZ minor = b * std::cos(toMajor) - a * std::sin(toMajor);
  if (minor.Modulus() <= 1000 * tolerance || minor.Modulus() >= major.Modulus()) return std::nullopt;
  const double first = ElCLib::InPeriod(-toMajor, 0, SPA_2PI);
  return CurveSpan{new Geom_Ellipse(gp_Ax2(centre, major.Crossed(minor), major), major.Modulus(), minor.Modulus()),
                   first, first + 4 * step};
}

// Compares positions at equal fractions, not just the shape. A line of length 10 traced as 10 t²
// fits as a line, but halfway it is at 2.5 where the span is at 5.
bool keepsPace(const CurveSpan& span, const Points& points, double tolerance) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (distance(span.point(double(i) / double(points.size() - 1)), points[i]) > tolerance) return false;
  }
  return true;
}

Handle(Geom_ElementarySurface) asPlane(const Points& points, double tolerance) {
  const auto [a, b] = spanningSides(points);
  const gp_XYZ normal = direction(a.Crossed(b));
  if (normal.SquareModulus() == 0) return nullptr;
  if (!allWithin(points, tolerance, [&](const gp_XYZ& p) { return normal.Dot(p - points[0]); })) return nullptr;
  return new Geom_Plane(points[0], normal);
}

// Turns every point into one half-plane through the axis and looks at the meridian that they form there.
Handle(Geom_ElementarySurface) asRevolved(const Points& points, const gp_Ax1& axis, double tolerance) {
  const gp_XYZ root = axis.Location().XYZ(), up = axis.Direction().XYZ();
  Points meridian;
  // X is the distance from the axis and Y the height along it, so X is not negative.
  for (const gp_XYZ& p : points) meridian.emplace_back(across(p - root, up).Modulus(), up.Dot(p - root), 0);
  const auto frameAt = [&](double height) { return gp_Ax3(root + up * height, up); };

  if (const std::optional<gp_Lin> line = lineThrough(meridian, tolerance)) {
    const gp_XYZ widest = farthest(meridian, [](const gp_XYZ& p) { return p.X(); });
    if (allWithin(meridian, tolerance, [&](const gp_XYZ& p) { return p.X() - widest.X(); })) {
      return new Geom_CylindricalSurface(frameAt(widest.Y()), widest.X());
    }
    // The frame sits at the widest point, which keeps the reference radius away from the apex. A
    // radius of 5 at height 0 that shrinks to 3 at height 2 gives an angle of -45 degrees.
    return new Geom_ConicalSurface(frameAt(widest.Y()), std::atan(line->Direction().X() / line->Direction().Y()),
                                   widest.X());
  }
  const std::optional<gp_Circ> circle = circleThrough(meridian, tolerance);
  if (!circle) return nullptr;
  const gp_Pnt centre = circle->Location();
  if (std::abs(centre.X()) <= tolerance) return new Geom_SphericalSurface(frameAt(centre.Y()), circle->Radius());
  // An arc centred beyond the axis would need a negative major radius.
  if (centre.X() < 0) return nullptr;
  return new Geom_ToroidalSurface(frameAt(centre.Y()), centre.X(), circle->Radius());
}

// A cylinder whose ends are cut askew shows its axis only in the cross section of its straight lines.
std::optional<gp_Circ> crossSection(const SurfaceFunction& surface, double tolerance) {
  const gp_XYZ along = direction(surface(0.5, 1) - surface(0.5, 0)), root = surface(0.5, 0);
  return circleThrough(sample([&](double u) { return root + across(surface(u, 0) - root, along); }, kSurfaceSamples),
                       tolerance);
}

}  // namespace

std::optional<CurveSpan> recogniseCurve(const CurveFunction& curve, bool samePace, double tolerance) {
  const Points points = sample(curve, kCurveSamples);
  std::optional<CurveSpan> span = asLine(points, tolerance);
  if (!span) span = asCircle(points, tolerance);
  // A line or circle has been tested against all samples by now. An ellipse rests on four points,
  // so it goes through keepsPace whatever the caller asked for.
  if (span && !samePace) return span;
  if (!span) span = asEllipse(curve, tolerance);
  return span && keepsPace(*span, points, tolerance) ? span : std::nullopt;
}

Handle(Geom_ElementarySurface) recogniseSurface(const SurfaceFunction& surface, double tolerance) {
  Points points;
  for (int i = 0; i <= kSurfaceSamples; ++i) {
    const Points row = sample([&](double u) { return surface(u, double(i) / kSurfaceSamples); }, kSurfaceSamples);
    points.insert(points.end(), row.begin(), row.end());
  }
  // Must come before the axes: a flat disc has a level meridian, which would make a cone of 90
  // degrees, and Geom_ConicalSurface refuses that.
  if (auto plane = asPlane(points, tolerance)) return plane;

  const auto circleAlong = [&](const CurveFunction& f) { return circleThrough(sample(f, kSurfaceSamples), tolerance); };
  // A wrong axis does no harm, as asRevolved tests the whole sample. On a torus both parameter
  // lines are circles, but the axis of the tube's circle fails there and the next candidate gets
  // its turn.
  for (const std::optional<gp_Circ>& parallel :
       {circleAlong([&](double v) { return surface(0.43, v); }),
        circleAlong([&](double u) { return surface(u, 0.43); }), crossSection(surface, tolerance)}) {
    if (!parallel) continue;
    if (auto revolved = asRevolved(points, parallel->Axis(), tolerance)) return revolved;
  }
  return nullptr;
}

}  // namespace kernel::sweep
