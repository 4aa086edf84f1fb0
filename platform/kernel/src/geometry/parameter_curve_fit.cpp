/*
 * Prepares the parameters at which a curve is followed or split, and hands the fitting of its
 * image in (u, v) to span_fit.
 */
#include "geometry/parameter_curve_fit.h"

#include "geometry/span_fit.h"

namespace kernel {

std::vector<double> trackingParams(const curve& path, const SPAinterval& range) {
  std::vector<double> params = path.sample_params(range);
  // Fewer than nine samples are dropped for nine evenly spaced ones, both ends included.
  if (params.size() >= 9) return params;
  params.clear();
  for (int i = 0; i <= 8; ++i) params.push_back(range.interpolate(i / 8.0));
  return params;
}

std::vector<double> smoothBreaks(const curve& path, const SPAinterval& range) {
  std::vector<double> breaks{range.start_pt()};
  if (const auto* free = dynamic_cast<const intcurve*>(&path)) {
    // Knots within a millionth of the range of the last break or of the end are skipped, so a
    // repeated knot gives one break and no span is nearly empty.
    const double least = 1e-6 * range.length();
    for (double knot : bs3_curve_to_array(free->cur()).knots) {
      if (knot > breaks.back() + least && knot < range.end_pt() - least) breaks.push_back(knot);
    }
  }
  breaks.push_back(range.end_pt());
  return breaks;
}

Handle(Geom2d_BSplineCurve) straightParameterCurve(const gp_XY& from, const gp_XY& to, const SPAinterval& range) {
  return span_fit::joinSpans<gp_XY>({from, to}, {range.start_pt(), range.end_pt()}, 1);
}

Handle(Geom2d_BSplineCurve)
    fitParameterCurve(const std::function<gp_XY(double)>& path, const std::vector<double>& breaks,
                      const std::function<bool(const gp_XY&, const gp_XY&)>& fits) {
  return span_fit::Fit<gp_XY>(path, fits).through(breaks);
}

}  // namespace kernel
