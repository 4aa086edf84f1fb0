#include "geometry/recognition.h"

#include <algorithm>
#include <optional>

#include <math_Matrix.hxx>
#include <math_SVD.hxx>
#include <math_Vector.hxx>

namespace kernel {
namespace {

double extentOf(std::span<const SPAposition> points) {
  SPAbox box;
  for (const SPAposition& point : points) box |= point;
  return box.diagonal();
}

// Whether the points lie on the curve, one after the other, and go round it no more than once.
bool advancesAlong(const curve& candidate, std::span<const SPAposition> points, double tolerance) {
  const double start = candidate.param(points.front());
  double reached = start;
  for (const SPAposition& point : points) {
    const double param = candidate.param(point, reached);
    const curve_point at = candidate.eval(param);
    if (!same_point(at.position, point, tolerance) || (reached - param) * at.first.len() > tolerance) return false;
    reached = param;
  }
  return !candidate.closed() || reached - start < SPA_2PI + 1e-6;
}

// The normal about which the points turn anticlockwise.
SPAunit_vector turningAxis(std::span<const SPAposition> points) {
  SPAvector area;
  for (size_t i = 2; i < points.size(); ++i) area += (points[i - 1] - points[0]) * (points[i] - points[0]);
  return normalise(area);
}

// Through three points that are well apart whether or not the curve is closed. It starts at the first.
ellipse circleThrough(std::span<const SPAposition> points) {
  const SPAvector a = points[points.size() / 3] - points[0];
  const SPAvector b = points[points.size() * 3 / 4] - points[0];
  const SPAvector normal = a * b;
  const SPAvector toCentre = (b * normal * a.len_sq() + normal * a * b.len_sq()) / (2 * normal.len_sq());
  return {points[0] + toCentre, normalise(normal), -toCentre};
}

// Fits a x^2 + b x y + c y^2 + d x + e y = 1 about the centroid, which is inside any ellipse through the points.
std::optional<ellipse> fitEllipse(std::span<const SPAposition> points) {
  const int count = static_cast<int>(points.size());
  SPAposition origin = points[0];
  for (const SPAposition& point : points) origin += (point - points[0]) / count;
  const double size = extentOf(points);
  const SPAunit_vector normal = turningAxis(points);
  const SPAvector xAxis = make_ortho(normal) * size;
  const SPAvector yAxis = normal * xAxis;

  math_Matrix terms(1, count, 1, 5);
  for (int i = 1; i <= count; ++i) {
    const double x = (points[i - 1] - origin) % xAxis / (size * size);
    const double y = (points[i - 1] - origin) % yAxis / (size * size);
    int column = 1;
    for (double term : {x * x, x * y, y * y, x, y}) terms(i, column++) = term;
  }
  math_SVD solver(terms);
  if (!solver.IsDone()) return std::nullopt;
  math_Vector k(1, 5);
  solver.Solve(math_Vector(1, count, 1.0), k, 1e-14);

  const double determinant = 4 * k(1) * k(3) - k(2) * k(2);
  if (!(determinant > 0 && k(1) > 0)) return std::nullopt;
  const double x = (k(2) * k(5) - 2 * k(3) * k(4)) / determinant;
  const double y = (k(2) * k(4) - 2 * k(1) * k(5)) / determinant;
  const double level = 1 - (k(4) * x + k(5) * y) / 2;
  // The radius along x, and the one conjugate to it.
  return ellipseFromRadii(origin + xAxis * x + yAxis * y, xAxis * std::sqrt(level / k(1)),
                          (yAxis * (2 * k(1)) - xAxis * k(2)) * std::sqrt(level / (k(1) * determinant)));
}

}  // namespace

double recognitionTolerance(std::span<const SPAposition> points) {
  return std::min(1e-7 * extentOf(points), 1e-6) + 1e-14 * (points.front() - SPAposition()).len();
}

std::unique_ptr<curve> recogniseCurve(std::span<const SPAposition> points) {
  const double tolerance = recognitionTolerance(points);
  const double size = extentOf(points);
  if (!(size > tolerance)) return nullptr;

  const straight chord(points.front(), normalise(points.back() - points.front()));
  if (advancesAlong(chord, points, tolerance)) return chord.copy();
  // A piece of any smooth curve, a parabola above all, is near to some huge ellipse.
  constexpr double kLargestCircle = 1e4;
  constexpr double kLargestEllipse = 50;
  const ellipse circle = circleThrough(points);
  if (circle.GetMajorAxisLength() < kLargestCircle * size && advancesAlong(circle, points, tolerance)) {
    return circle.copy();
  }
  const std::optional<ellipse> oval = fitEllipse(points);
  if (oval && oval->GetMajorAxisLength() < kLargestEllipse * size && advancesAlong(*oval, points, tolerance)) {
    return oval->copy();
  }
  return nullptr;
}

ellipse ellipseFromRadii(const SPAposition& centre, const SPAvector& a, const SPAvector& b) {
  const double longest = std::atan2(2 * (a % b), a.len_sq() - b.len_sq()) / 2;
  const SPAvector major = a * std::cos(longest) + b * std::sin(longest);
  const SPAvector minor = b * std::cos(longest) - a * std::sin(longest);
  const ellipse oval(centre, normalise(a * b), major, minor.len() / major.len());
  return oval.circular() ? ellipse(centre, oval.normal, a) : oval;
}

}  // namespace kernel
