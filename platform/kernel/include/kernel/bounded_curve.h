#pragma once

#include <memory>
#include <optional>

#include "kernel/curve.h"

class EDGE;
class plane;

// A finite stretch of a curve. It is a value.
class bounded_curve {
 public:
  bounded_curve(const curve& whole, const SPAinterval& range);

  // Limited to the stretch.
  const curve& get_curve() const { return *curve_; }
  const SPAinterval& param_range() const { return range_; }
  double start_param() const { return range_.start_pt(); }
  double end_param() const { return range_.end_pt(); }
  SPAposition start_point() const { return curve_->eval_position(start_param()); }
  SPAposition end_point() const { return curve_->eval_position(end_param()); }
  SPAbox bound() const { return curve_->bound(range_); }
  double length() const { return curve_->length(start_param(), end_param()); }

  curve_foot closest_point(const SPAposition& point) const { return curve_->closest_point(point, range_); }
  bool test_point(const SPAposition& point, double tolerance = SPAresabs) const;
  // Whether the stretch stays at one height along the normal.
  bool is_in_parallel_plane(const SPAunit_vector& normal) const;
  // Along the plane's normal; nothing when a point is all that is left.
  std::optional<bounded_curve> project_to_plane(const plane& target) const;

  void set_parameter_range(const SPAinterval& range) { *this = {*curve_, range}; }
  // The point that was at t is at -t afterwards.
  void negate();

 private:
  std::shared_ptr<const curve> curve_;
  SPAinterval range_;
};

// In world coordinates, with the edge's direction and parameters. Nothing for an edge without a curve.
std::optional<bounded_curve> get_bounded_curve(const EDGE* edge);

// The line along which the stretch runs, if it is straight, rooted halfway between its ends.
std::optional<straight> is_curve_linear(const bounded_curve& stretch);

inline bool is_on_line(const SPAposition& point, const SPAposition& root, const SPAunit_vector& direction) {
  return ((point - root) * direction).is_zero();
}
