/*
 * Answers questions about a curve in (u, v) by treating it as a space curve with u as x and v as
 * y.
 */
#include "kernel/pcurve.h"

#include "kernel/curve.h"

double pcurve::param(const SPApar_pos& uv) const { return intcurve(cur_.in_plane()).param({uv.u, uv.v, 0}); }

SPApar_box pcurve::bound() const {
  const SPAbox box = intcurve(cur_.in_plane()).bound(param_range());
  return {box.x_range(), box.y_range()};
}

void pcurve::set_checked_range(const SPAinterval& range) {
  // An unbounded range is first cut to the curve's own.
  cur_ = bs2_curve(bs3_curve_make_cur(intcurve(cur_.in_plane()), range.finite() ? range : range & param_range()));
}

pcurve& pcurve::negate() {
  if (cur_) bs2_curve_reverse(cur_);
  return *this;
}
