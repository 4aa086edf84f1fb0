#include "geometry/parameter_curve_fit.h"

#include <algorithm>
#include <array>

#include <math_Matrix.hxx>

namespace kernel {
namespace {

constexpr int kDegree = 7;
constexpr int kDeepestHalving = 7;
using Poles = std::array<gp_XY, kDegree + 1>;

// Chebyshev's nodes, at which interpolation does not swing.
double node(int index) { return (1 - std::cos(SPA_PI * index / kDegree)) / 2; }

gp_XY bezierAt(Poles poles, double fraction) {
  for (int degree = kDegree; degree > 0; --degree) {
    for (int i = 0; i < degree; ++i) poles[i] += (poles[i + 1] - poles[i]) * fraction;
  }
  return poles[0];
}

// Takes the values at the nodes to the poles.
math_Matrix interpolationMatrix() {
  math_Matrix basis(0, kDegree, 0, kDegree);
  for (int pole = 0; pole <= kDegree; ++pole) {
    Poles unit{};
    unit[pole].SetX(1);
    for (int i = 0; i <= kDegree; ++i) basis(i, pole) = bezierAt(unit, node(i)).X();
  }
  return basis.Inverse();
}

Handle(Geom2d_BSplineCurve)
    joinSpans(const std::vector<gp_Pnt2d>& poles, const std::vector<double>& knots, int degree) {
  const int count = static_cast<int>(knots.size());
  TColStd_Array1OfInteger multiplicities(1, count);
  multiplicities.Init(degree);
  multiplicities(1) = multiplicities(count) = degree + 1;
  return new Geom2d_BSplineCurve(TColgp_Array1OfPnt2d(poles.front(), 1, static_cast<int>(poles.size())),
                                 TColStd_Array1OfReal(knots.front(), 1, count), multiplicities, degree);
}

struct Fit {
  void addSpan(const SPAinterval& span, int depth) {
    static const math_Matrix kToPoles = interpolationMatrix();
    Poles bezier{};
    for (int i = 0; i <= kDegree; ++i) {
      const gp_XY value = path(span.interpolate(node(i)));
      for (int pole = 0; pole <= kDegree; ++pole) bezier[pole] += value * kToPoles(pole, i);
    }
    const auto fitsAt = [&](double fraction) {
      return fits(bezierAt(bezier, fraction), path(span.interpolate(fraction)));
    };
    if (depth < kDeepestHalving && !std::ranges::all_of(std::array{0.11, 0.5, 0.72}, fitsAt)) {
      addSpan({span.start_pt(), span.mid_pt()}, depth + 1);
      return addSpan({span.mid_pt(), span.end_pt()}, depth + 1);
    }
    poles.insert(poles.end(), bezier.begin() + (poles.empty() ? 0 : 1), bezier.end());
    knots.push_back(span.end_pt());
  }

  const std::function<gp_XY(double)>& path;
  const std::function<bool(const gp_XY&, const gp_XY&)>& fits;
  std::vector<double> knots;
  std::vector<gp_Pnt2d> poles;
};

}  // namespace

std::vector<double> trackingParams(const curve& path, const SPAinterval& range) {
  std::vector<double> params = path.sample_params(range);
  if (params.size() >= 9) return params;
  params.clear();
  for (int i = 0; i <= 8; ++i) params.push_back(range.interpolate(i / 8.0));
  return params;
}

std::vector<double> smoothBreaks(const curve& path, const SPAinterval& range) {
  std::vector<double> breaks{range.start_pt()};
  if (const auto* free = dynamic_cast<const intcurve*>(&path)) {
    const double least = 1e-6 * range.length();
    for (double knot : bs3_curve_to_array(free->cur()).knots) {
      if (knot > breaks.back() + least && knot < range.end_pt() - least) breaks.push_back(knot);
    }
  }
  breaks.push_back(range.end_pt());
  return breaks;
}

Handle(Geom2d_BSplineCurve) straightParameterCurve(const gp_XY& from, const gp_XY& to, const SPAinterval& range) {
  return joinSpans({from, to}, {range.start_pt(), range.end_pt()}, 1);
}

Handle(Geom2d_BSplineCurve)
    fitParameterCurve(const std::function<gp_XY(double)>& path, const std::vector<double>& breaks,
                      const std::function<bool(const gp_XY&, const gp_XY&)>& fits) {
  Fit fit{path, fits, {breaks.front()}};
  for (size_t i = 1; i < breaks.size(); ++i) fit.addSpan({breaks[i - 1], breaks[i]}, 0);
  return joinSpans(fit.poles, fit.knots, kDegree);
}

}  // namespace kernel
