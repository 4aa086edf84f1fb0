/*
 * Turns Open CASCADE curves into the kernel's own. adoptCurve() takes over lines, circles and
 * ellipses directly and makes a spline of anything else, in which it then tries to recognise a
 * simpler curve unless splines are to be kept. The range it returns can differ from the one passed
 * in, because conversion and recognition may change the parameters. adoptParameterCurve() gives a
 * spline in every case and keeps the parameters of its source.
 */
#include <algorithm>

#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dConvert_ApproxCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/recognition.h"
#include "geometry/spline_definition.h"
#include "runtime/errors.h"

namespace kernel {
namespace {

constexpr double kFit = 1e-8;
constexpr int kMaxSpans = 1000;
constexpr int kMaxDegree = 9;

std::unique_ptr<curve> ellipseIn(const gp_Ax2& frame, double major, double minor) {
  return std::make_unique<ellipse>(fromOcct(frame.Location()), fromOcct(frame.Direction()),
                                   fromOcct(frame.XDirection()) * major, minor / major);
}

// With the same parameters; null for any other kind of curve.
std::unique_ptr<curve> analyticCurve(const GeomAdaptor_Curve& source) {
  switch (source.GetType()) {
    case GeomAbs_Line:
      return std::make_unique<straight>(fromOcct(source.Line().Location()), fromOcct(source.Line().Direction()));
    case GeomAbs_Circle:
      return ellipseIn(source.Circle().Position(), source.Circle().Radius(), source.Circle().Radius());
    case GeomAbs_Ellipse:
      return ellipseIn(source.Ellipse().Position(), source.Ellipse().MajorRadius(), source.Ellipse().MinorRadius());
    default: return nullptr;
  }
}

// A B-spline is converted whole and keeps the range asked for. Other curves are trimmed first,
// since a parabola or hyperbola has no end, and their new range is read from the result.
AdoptedCurve splineCurve(const GeomAdaptor_Curve& source) {
  const SPAinterval range(source.FirstParameter(), source.LastParameter());
  if (source.GetType() == GeomAbs_BSplineCurve) return {std::make_unique<intcurve>(fromOcct(*source.BSpline())), range};

  const Handle(Geom_Curve) piece = new Geom_TrimmedCurve(source.Curve(), range.start_pt(), range.end_pt());
  std::unique_ptr<intcurve> result;
  if (source.GetType() == GeomAbs_BezierCurve || source.GetType() == GeomAbs_Parabola ||
      source.GetType() == GeomAbs_Hyperbola) {
    result = std::make_unique<intcurve>(fromOcct(*GeomConvert::CurveToBSplineCurve(piece)));
  } else {
    // Any other kind, such as an offset curve, is approximated, and the error reached is recorded
    // with the spline.
    const GeomConvert_ApproxCurve fit(piece, kFit, GeomAbs_C1, kMaxSpans, kMaxDegree);
    require(fit.HasResult(), GEOMETRY_DEGENERATE, "the curve cannot be made a spline");
    result = std::make_unique<intcurve>(fromOcct(*fit.Curve()), fit.MaxError());
  }
  const SPAinterval whole = result->natural_range();
  return {std::move(result), whole};
}

// The range widened to whole knot spans. A span is a conic throughout or nowhere, but a short piece of any span is
// close to one.
SPAinterval wholeSpans(const intcurve& source, const SPAinterval& range) {
  const std::vector<double>& knots = bs3_curve_to_array(source.cur()).knots;
  const SPAinterval whole = source.natural_range();
  // Shrinking the range keeps rounding at an end from drawing in the next span. With knots 0, 1,
  // 2, 3 and the range [1, 2.000000001] the margin is 3e-9, so the result is [1, 2] and not [1,
  // 3]. The quarter of the length keeps a tiny range from turning inside out.
  const SPAinterval inside = range.enlarged(-std::min(1e-9 * whole.length(), range.length() / 4));
  // A range that runs past the ends of the spline, as over a seam, cannot be matched to the knots.
  if ((inside & whole) != inside) return whole;
  return {*std::prev(std::ranges::upper_bound(knots, inside.start_pt())),
          *std::ranges::lower_bound(knots, inside.end_pt())};
}

// The parameters on `analytic` of that piece of the spline, which runs along it.
SPAinterval rangeOn(const curve& analytic, const curve& source, const SPAinterval& range) {
  const double start = analytic.param(source.eval_position(range.start_pt()));
  double end = start;
  // Each parameter is the hint for the next, so that an arc passing the seam goes on rising
  // instead of dropping back by a period.
  for (double t : source.sample_params(range)) end = analytic.param(source.eval_position(t), end);
  // A full turn is made exactly 2 pi, so that rounding leaves no gap or overlap.
  return {start, analytic.closed() && end - start > SPA_2PI - 1e-9 ? start + SPA_2PI : end};
}

}  // namespace

AdoptedCurve adoptCurve(const Handle(Geom_Curve) & source, double first, double last, bool keepSplines) {
  require(!source.IsNull() && first <= last, API_BAD_ARGUMENT, "there is no curve to adopt");
  requireUsable(first, last);
  const GeomAdaptor_Curve adaptor(source, first, last);
  if (std::unique_ptr<curve> analytic = analyticCurve(adaptor)) return {std::move(analytic), {first, last}};

  AdoptedCurve adopted = splineCurve(adaptor);
  // A range of no length has no shape to recognise.
  if (keepSplines || first == last) return adopted;
  const auto& general = static_cast<const intcurve&>(*adopted.curve);
  std::vector<SPAposition> points;
  for (double t : subdivide(general.sample_params(wholeSpans(general, adopted.range)), 2)) {
    points.push_back(general.eval_position(t));
  }
  std::unique_ptr<curve> analytic = recogniseCurve(points);
  if (!analytic) return adopted;
  const SPAinterval range = rangeOn(*analytic, general, adopted.range);
  return {std::move(analytic), range};
}

bs2_curve adoptParameterCurve(const Handle(Geom2d_Curve) & source, double first, double last) {
  require(!source.IsNull() && first < last, API_BAD_ARGUMENT, "there is no parameter curve to adopt");
  requireUsable(first, last);
  const Geom2dAdaptor_Curve adaptor(source, first, last);
  if (adaptor.GetType() == GeomAbs_Line) {
    const auto at = [&](double t) { return SPAposition(source->Value(t).X(), source->Value(t).Y(), 0); };
    // With the end values repeated as knots the line keeps its parameters: from 2 to 5 the knots
    // are 2, 2, 5, 5.
    return bs2_curve_from_ctrlpts({.degree = 1, .points = {at(first), at(last)}, .knots = {first, first, last, last}},
                                  0);
  }
  if (adaptor.GetType() == GeomAbs_BSplineCurve) {
    return bs2_curve(bs3_curve_make_cur(intcurve(fromOcct(*adaptor.BSpline()).in_plane()), {first, last}));
  }
  // The exact spline of a conic has other parameters, so it is fitted.
  const Handle(Adaptor2d_Curve2d) piece = new Geom2dAdaptor_Curve(source, first, last);
  const Geom2dConvert_ApproxCurve fit(piece, kFit / 10, GeomAbs_C1, kMaxSpans, kMaxDegree);
  require(fit.HasResult(), GEOMETRY_DEGENERATE, "the parameter curve cannot be made a spline");
  return fromOcct(*fit.Curve());
}

}  // namespace kernel
