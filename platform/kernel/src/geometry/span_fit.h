#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <math_Matrix.hxx>

#include "kernel/math.h"

// A spline that follows a path span by span: Bezier spans that interpolate the path at Chebyshev's nodes, halved until
// they fit. For parameter curves (gp_XY) and space curves (gp_XYZ) alike.
namespace kernel::span_fit {

template <class Point>
struct SplineOf;

template <>
struct SplineOf<gp_XY> {
  using Curve = Geom2d_BSplineCurve;
  using Poles = TColgp_Array1OfPnt2d;
  using Pole = gp_Pnt2d;
};

template <>
struct SplineOf<gp_XYZ> {
  using Curve = Geom_BSplineCurve;
  using Poles = TColgp_Array1OfPnt;
  using Pole = gp_Pnt;
};

inline constexpr int kDegree = 7;
inline constexpr int kDeepestHalving = 7;

// Chebyshev's nodes, at which interpolation does not swing.
inline double node(int index) { return (1 - std::cos(SPA_PI * index / kDegree)) / 2; }

template <class Value>
Value bezierAt(std::array<Value, kDegree + 1> poles, double fraction) {
  for (int degree = kDegree; degree > 0; --degree) {
    for (int i = 0; i < degree; ++i) poles[i] += (poles[i + 1] - poles[i]) * fraction;
  }
  return poles[0];
}

// Takes the values at the nodes to the poles.
inline const math_Matrix& toPoles() {
  static const math_Matrix inverse = [] {
    math_Matrix basis(0, kDegree, 0, kDegree);
    for (int pole = 0; pole <= kDegree; ++pole) {
      std::array<double, kDegree + 1> unit{};
      unit[pole] = 1;
      for (int i = 0; i <= kDegree; ++i) basis(i, pole) = bezierAt(unit, node(i));
    }
    return basis.Inverse();
  }();
  return inverse;
}

template <class Point>
Handle(typename SplineOf<Point>::Curve)
    joinSpans(const std::vector<Point>& poles, const std::vector<double>& knots, int degree) {
  using Spline = SplineOf<Point>;
  const int count = static_cast<int>(knots.size());
  TColStd_Array1OfInteger multiplicities(1, count);
  multiplicities.Init(degree);
  multiplicities(1) = multiplicities(count) = degree + 1;
  typename Spline::Poles points(1, static_cast<int>(poles.size()));
  for (int i = 1; i <= points.Upper(); ++i) points(i) = typename Spline::Pole(poles[i - 1]);
  return new typename Spline::Curve(points, TColStd_Array1OfReal(knots.front(), 1, count), multiplicities, degree);
}

template <class Point>
class Fit {
 public:
  Fit(std::function<Point(double)> path, std::function<bool(const Point&, const Point&)> fits)
      : path_(std::move(path)), fits_(std::move(fits)) {}

  // Between rising parameters, where the path is smooth.
  Handle(typename SplineOf<Point>::Curve) through(const std::vector<double>& breaks) {
    knots_ = {breaks.front()};
    for (size_t i = 1; i < breaks.size(); ++i) addSpan({breaks[i - 1], breaks[i]}, 0);
    return joinSpans(poles_, knots_, kDegree);
  }

 private:
  void addSpan(const SPAinterval& span, int depth) {
    std::array<Point, kDegree + 1> bezier{};
    for (int i = 0; i <= kDegree; ++i) {
      const Point value = path_(span.interpolate(node(i)));
      for (int pole = 0; pole <= kDegree; ++pole) bezier[pole] += value * toPoles()(pole, i);
    }
    const auto fitsAt = [&](double fraction) {
      return fits_(bezierAt(bezier, fraction), path_(span.interpolate(fraction)));
    };
    if (depth < kDeepestHalving && !std::ranges::all_of(std::array{0.11, 0.5, 0.72}, fitsAt)) {
      addSpan({span.start_pt(), span.mid_pt()}, depth + 1);
      return addSpan({span.mid_pt(), span.end_pt()}, depth + 1);
    }
    poles_.insert(poles_.end(), bezier.begin() + (poles_.empty() ? 0 : 1), bezier.end());
    knots_.push_back(span.end_pt());
  }

  std::function<Point(double)> path_;
  std::function<bool(const Point&, const Point&)> fits_;
  std::vector<double> knots_;
  std::vector<Point> poles_;
};

}  // namespace kernel::span_fit
