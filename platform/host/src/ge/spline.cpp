#include "ge/spline.h"

#include <GeomAPI_Interpolate.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include "ge/numerics.h"
#include "ge/occt.h"

namespace ge {
namespace {

// The kernel calls a curve closed with a wider gap than the host's tolerance allows.
constexpr double kSeamGap = 1e-6;

TColgp_Array1OfPnt toOcctArray(const MvGePoint3dArray& points) {
  TColgp_Array1OfPnt result(1, static_cast<int>(points.size()));
  for (int i = 1; i <= result.Length(); ++i) result(i) = toOcct(points[i - 1]);
  return result;
}

Handle(Geom_BSplineCurve) makeCurve(const Spline::Definition& definition) {
  const int count = static_cast<int>(definition.controlPoints.size());
  const DistinctKnots knots(definition.knots, definition.degree, count);
  TColStd_Array1OfReal weights(1, count);
  for (int i = 1; i <= count; ++i) weights(i) = definition.weights.empty() ? 1 : definition.weights[i - 1];
  return guarded([&] {
    return Handle(Geom_BSplineCurve)(new Geom_BSplineCurve(toOcctArray(definition.controlPoints), weights, knots.values,
                                                           knots.multiplicities, definition.degree));
  });
}

// Two clamped splines of one degree as one, the knots of the second moved to follow on.
Spline::Definition joined(Spline::Definition first, Spline::Definition second) {
  MvDoubleArray knots = first.knots.values();
  knots.removeLast();
  const double shift = first.knots.endParam() - second.knots.startParam();
  for (int i = second.degree + 1; i < second.knots.length(); ++i) knots.append(second.knots[i] + shift);
  first.knots.set(knots, 0);

  if (!first.weights.empty() || !second.weights.empty()) {
    first.weights.resize(first.controlPoints.size(), 1);
    second.weights.resize(second.controlPoints.size(), 1);
    const double scale = first.weights.back() / second.weights.front();
    for (size_t i = 1; i < second.weights.size(); ++i) first.weights.append(second.weights[i] * scale);
  }
  first.controlPoints.removeLast();
  first.controlPoints.append(second.controlPoints);
  return first;
}

Spline::Definition shifted(Spline::Definition definition, double shift) {
  MvDoubleArray knots = definition.knots.values();
  for (double& knot : knots) knot += shift;
  definition.knots.set(knots, 0);
  return definition;
}

}  // namespace

Spline::Spline(Handle(Geom_BSplineCurve) curve)
    : curve_(std::move(curve)), closed_(curve_->StartPoint().Distance(curve_->EndPoint()) <= kSeamGap) {}

Spline::Spline(const Definition& definition) : Spline(makeCurve(definition)) {}

Spline Spline::through(const MvGePoint3dArray& points) {
  return guarded([&] {
    GeomAPI_Interpolate interpolation(new TColgp_HArray1OfPnt(toOcctArray(points)), false, 0);
    interpolation.Perform();
    require(interpolation.IsDone());
    return Spline(interpolation.Curve());
  });
}

Spline::Definition Spline::definition() const {
  Definition result{curve_->Degree()};
  const TColStd_Array1OfReal& knots = curve_->KnotSequence();
  result.knots.set(std::span(&knots.First(), knots.Size()), 0);
  for (int i = 1; i <= curve_->NbPoles(); ++i) {
    result.controlPoints.append(fromOcct(curve_->Pole(i)));
    if (curve_->IsRational()) result.weights.append(curve_->Weight(i));
  }
  return result;
}

double Spline::turnsAt(double param) const {
  const MvGeInterval range = domain();
  return closed_ ? std::floor((param - range.lowerBound()) / range.length()) : 0;
}

MvGeCurve3d::Evaluation Spline::evaluate(double param) const {
  require(std::isfinite(param));
  const MvGeInterval range = domain();
  if (!range.contains(param)) param -= turnsAt(param) * range.length();
  gp_Pnt point;
  gp_Vec first;
  gp_Vec second;
  guarded([&] { curve_->D2(param, point, first, second); });
  return {fromOcct(point), fromOcct(first), fromOcct(second)};
}

std::vector<double> Spline::knotsOver(double from, double to) const {
  require(std::isfinite(from) && std::isfinite(to));
  const double margin = 1e-12 * domain().length();
  std::vector<double> result{from};
  for (int turn = 0; turn <= (closed_ ? 1 : 0); ++turn) {
    const double shift = (turnsAt(from) + turn) * domain().length();
    for (int i = curve_->FirstUKnotIndex(); i <= curve_->LastUKnotIndex(); ++i) {
      const double knot = curve_->Knot(i) + shift;
      if (knot > result.back() + margin && knot < to - margin) result.push_back(knot);
    }
  }
  result.push_back(to);
  return result;
}

Spline Spline::cut(double from, double to) const {
  from = domain().clamp(from);
  to = domain().clamp(to);
  require(to - from > MvGeKnotVector::globalKnotTolerance);
  return guarded([&] {
    const auto piece = Handle(Geom_BSplineCurve)::DownCast(curve_->Copy());
    piece->Segment(from, to, MvGeKnotVector::globalKnotTolerance);
    return Spline(piece);
  });
}

Spline Spline::segment(double from, double to) const {
  require(std::isfinite(from) && std::isfinite(to));
  const double sliver = 2 * MvGeKnotVector::globalKnotTolerance;
  const MvGeInterval range = domain();
  const double shift = turnsAt(from + sliver) * range.length();
  Definition result = cut(from - shift, to - shift).definition();
  const double overrun = to - shift - range.upperBound();
  if (closed_ && overrun > sliver) {
    result = joined(result, cut(range.lowerBound(), range.lowerBound() + overrun).definition());
  }
  return Spline(shifted(result, shift));
}

}  // namespace ge
