#include "geometry/meeting_curve.h"

#include <optional>

#include <GeomAdaptor_Curve.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/span_fit.h"

namespace kernel {
namespace {

constexpr double kFitTolerance = 2e-8;
constexpr int kMostSteps = 30;
// Below this, 1 - cos^2 of the angle between the normals, the meeting is too flat to find.
constexpr double kNarrowest = 1e-6;

// A point near `start` that both surfaces hold. Each step moves along both normals, as little as it can, to where both
// tangent planes meet.
std::optional<gp_XYZ> meetingPointNear(const gp_XYZ& start, const surface& one, const surface& other) {
  SPAposition point = fromOcct(gp_Pnt(start));
  for (int step = 0; step < kMostSteps; ++step) {
    const surface_foot a = one.point_perp(point), b = other.point_perp(point);
    const double cosine = a.normal % b.normal, sine2 = 1 - cosine * cosine;
    if (sine2 < kNarrowest) return {};
    const double toA = (a.position - point) % a.normal, toB = (b.position - point) % b.normal;
    const SPAvector move = (toA - cosine * toB) / sine2 * a.normal + (toB - cosine * toA) / sine2 * b.normal;
    point = point + move;
    if (move.len() < kFitTolerance / 100) return toOcct(point).XYZ();
  }
  return {};
}

std::vector<double> smoothSpans(const Handle(Geom_Curve) & path, const SPAinterval& range) {
  const GeomAdaptor_Curve adaptor(path, range.start_pt(), range.end_pt());
  TColStd_Array1OfReal ends(1, adaptor.NbIntervals(GeomAbs_CN) + 1);
  adaptor.Intervals(ends, GeomAbs_CN);
  return {ends.begin(), ends.end()};
}

}  // namespace

Handle(Geom_BSplineCurve) meetingCurveNear(const Handle(Geom_Curve) & path, const SPAinterval& range,
                                           const surface& one, const surface& other, double reach) {
  bool lost = false;
  const std::function<gp_XYZ(double)> meeting = [&](double param) {
    const gp_XYZ near = path->Value(param).XYZ();
    const std::optional<gp_XYZ> point = meetingPointNear(near, one, other);
    lost |= !point || (*point - near).Modulus() > reach;
    return point.value_or(near);
  };
  const std::function<bool(const gp_XYZ&, const gp_XYZ&)> fits = [](const gp_XYZ& a, const gp_XYZ& b) {
    return (a - b).Modulus() < kFitTolerance;
  };
  Handle(Geom_BSplineCurve) spline = span_fit::Fit<gp_XYZ>(meeting, fits).through(smoothSpans(path, range));
  return lost ? nullptr : spline;
}

}  // namespace kernel
