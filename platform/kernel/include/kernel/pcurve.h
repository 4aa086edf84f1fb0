#pragma once

#include "kernel/bs_curve.h"
#include "kernel/math.h"

// A curve in a surface's parameter space. It has no sense of its own: `cur()` always has its direction and parameters.
class pcurve {
 public:
  // Without a spline: its range is empty and evaluating it raises API_BAD_ARGUMENT.
  pcurve() = default;
  // `fit` is how far, in space, its image may be from the curve it stands for.
  explicit pcurve(bs2_curve bs, double fit = 0) : cur_(std::move(bs)), fitol_(fit) {}

  const bs2_curve& cur() const { return cur_; }
  double fitol() const { return fitol_; }

  par_curve_point eval(double param) const { return bs2_curve_eval(cur_, param); }
  SPApar_pos eval_position(double param) const { return eval(param).position; }
  // The parameter of the nearest point.
  double param(const SPApar_pos& uv) const;
  SPAinterval param_range() const { return cur_ ? bs2_curve_range(cur_) : SPAinterval(); }
  // The tight box of the whole curve.
  SPApar_box bound() const;

  // Trims the spline. Raises API_BAD_ARGUMENT when nothing of it lies in the range.
  void set_checked_range(const SPAinterval& range);
  // The point that was at t is at -t afterwards.
  pcurve& negate();

  bool operator==(const pcurve&) const = default;

 private:
  bs2_curve cur_;
  double fitol_ = 0;
};
