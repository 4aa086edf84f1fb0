#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kernel/bs3_surface.h"
#include "kernel/bs_curve.h"
#include "kernel/math.h"

enum curve_type { straight_type, ellipse_type, intcurve_type };

// The point of a curve that is nearest to another.
struct curve_foot {
  SPAposition position;
  SPAunit_vector direction;
  double param = 0;
};

class curve {
 public:
  virtual ~curve() = default;

  virtual curve_type type() const = 0;
  virtual std::unique_ptr<curve> copy() const = 0;
  // The same class and the same data; `same_curve` compares shapes.
  virtual bool operator==(const curve& other) const = 0;

  // Every point keeps its parameter. An ellipse refuses a shear with API_UNSUPPORTED.
  virtual curve& operator*=(const SPAtransf& transform) = 0;
  // The point that was at t is at -t afterwards.
  curve& negate();

  virtual curve_point eval(double param) const = 0;
  SPAposition eval_position(double param) const { return eval(param).position; }
  SPAvector eval_deriv(double param) const { return eval(param).first; }
  SPAunit_vector eval_direction(double param) const;
  // Towards the centre of curvature, and as long as the curvature is great.
  SPAvector eval_curvature(double param) const;

  // The parameter of the nearest point of the whole curve. On a closed curve the guess chooses the turn, or the side
  // of the seam; without one the answer lies in `param_range()` if it can.
  double param(const SPAposition& point, std::optional<double> guess = {}) const;
  curve_foot point_perp(const SPAposition& point, std::optional<double> guess = {}) const;
  SPAunit_vector point_direction(const SPAposition& point) const { return eval_direction(param(point)); }
  SPAvector point_curvature(const SPAposition& point) const { return eval_curvature(param(point)); }
  // The nearest point within a range, which is `param_range()` unless one is given.
  curve_foot closest_point(const SPAposition& point, const SPAinterval& range) const;
  curve_foot closest_point(const SPAposition& point) const { return closest_point(point, param_range()); }
  bool test_point(const SPAposition& point, double tolerance = SPAresabs) const;

  // The range of the whole curve, whatever it has been limited to.
  virtual SPAinterval natural_range() const = 0;
  SPAinterval param_range() const;
  // A part of `param_range()` that holds all that lies in the box.
  virtual SPAinterval param_range(const SPAbox& region) const;
  void limit(const SPAinterval& range) { subset_range = range; }
  void unlimit() { subset_range = SPAinterval::whole_line(); }

  // Of the whole curve. The period is 0 unless it is periodic.
  virtual bool closed() const = 0;
  virtual double param_period() const = 0;
  bool periodic() const { return param_period() > 0; }

  // The tight box of that piece.
  virtual SPAbox bound(const SPAinterval& range) const;
  // Negative when `to` lies before `from`.
  double length(double from, double to) const;
  // The parameter at that signed length from the datum; an open spline stops at its ends.
  double length_param(double datum, double length) const;
  // Rising parameters, both ends among them, that cut a finite range into pieces that bend little.
  virtual std::vector<double> sample_params(const SPAinterval& range) const = 0;

  SPAinterval subset_range = SPAinterval::whole_line();

 protected:
  curve() = default;
  curve(const curve&) = default;
  curve& operator=(const curve&) = default;

 private:
  virtual void reverse() = 0;
  virtual double nearest_param(const SPAposition& point) const = 0;
};

// root_point + t * param_scale * direction
class straight final : public curve {
 public:
  straight() = default;
  straight(const SPAposition& root, const SPAunit_vector& along, double scale = 1)
      : root_point(root), direction(along), param_scale(scale) {}

  curve_type type() const override { return straight_type; }
  std::unique_ptr<curve> copy() const override { return std::make_unique<straight>(*this); }
  bool operator==(const curve& other) const override;
  straight& operator*=(const SPAtransf& transform) override;
  curve_point eval(double param) const override;
  SPAinterval natural_range() const override { return SPAinterval::whole_line(); }
  using curve::param_range;
  SPAinterval param_range(const SPAbox& region) const override;
  bool closed() const override { return false; }
  double param_period() const override { return 0; }
  SPAbox bound(const SPAinterval& range) const override;
  std::vector<double> sample_params(const SPAinterval& range) const override;

  SPAposition root_point;
  SPAunit_vector direction;
  double param_scale = 1;  // positive

 private:
  void reverse() override { direction = -direction; }
  double nearest_param(const SPAposition& point) const override;
};

// centre + major_axis * cos t + minor_axis() * sin t, for t in [0, 2 pi]; a circle when the ratio is 1.
class ellipse final : public curve {
 public:
  ellipse() = default;
  ellipse(const SPAposition& middle, const SPAunit_vector& axis, const SPAvector& major, double ratio = 1)
      : centre(middle), normal(axis), major_axis(major), radius_ratio(ratio) {}

  double GetMajorAxisLength() const { return major_axis.len(); }
  SPAvector minor_axis() const { return normal * major_axis * radius_ratio; }
  bool circular() const { return std::abs(radius_ratio - 1) <= SPAresnor; }

  curve_type type() const override { return ellipse_type; }
  std::unique_ptr<curve> copy() const override { return std::make_unique<ellipse>(*this); }
  bool operator==(const curve& other) const override;
  ellipse& operator*=(const SPAtransf& transform) override;
  curve_point eval(double param) const override;
  SPAinterval natural_range() const override { return {0, SPA_2PI}; }
  bool closed() const override { return true; }
  double param_period() const override { return SPA_2PI; }
  SPAbox bound(const SPAinterval& range) const override;
  std::vector<double> sample_params(const SPAinterval& range) const override;

  SPAposition centre;
  SPAunit_vector normal;
  SPAvector major_axis;
  double radius_ratio = 1;

 private:
  void reverse() override { normal = -normal; }
  double nearest_param(const SPAposition& point) const override;
};

// Defines a curve as the image of a parameter curve on a spline surface.
struct par_int_cur {
  bs3_surface surf;
  bs2_curve pcur;

  bool operator==(const par_int_cur&) const = default;
};

// A spline curve. It has no sense of its own: `cur()` always has the curve's direction and parameters.
class intcurve final : public curve {
 public:
  // `fit` is how far the spline may be from the curve it stands for; 0 when it is exact.
  explicit intcurve(bs3_curve bs, double fit = 0);
  // Fits the spline, with the parameters of the parameter curve.
  explicit intcurve(par_int_cur on_surface);
  // With a spline that has been fitted already.
  intcurve(bs3_curve bs, double fit, par_int_cur on_surface) : intcurve(std::move(bs), fit) {
    par_cur_ = std::move(on_surface);
  }

  const bs3_curve& cur() const { return cur_; }
  double fitol() const { return fitol_; }
  // Null unless the curve is defined on a surface.
  const par_int_cur* par_cur() const { return par_cur_ ? &*par_cur_ : nullptr; }

  curve_type type() const override { return intcurve_type; }
  std::unique_ptr<curve> copy() const override { return std::make_unique<intcurve>(*this); }
  bool operator==(const curve& other) const override;
  intcurve& operator*=(const SPAtransf& transform) override;
  curve_point eval(double param) const override { return bs3_curve_eval(cur_, param); }
  SPAinterval natural_range() const override { return bs3_curve_range(cur_); }
  bool closed() const override { return bs3_curve_closed(cur_); }
  double param_period() const override { return bs3_curve_period(cur_); }
  std::vector<double> sample_params(const SPAinterval& range) const override;

 private:
  void reverse() override;
  double nearest_param(const SPAposition& point) const override;

  bs3_curve cur_;
  double fitol_ = 0;
  std::optional<par_int_cur> par_cur_;
};

inline bool is_straight(const curve& c) { return c.type() == straight_type; }
inline bool is_ellipse(const curve& c) { return c.type() == ellipse_type; }
inline bool is_intcurve(const curve& c) { return c.type() == intcurve_type; }

// Whether the whole curves are of one class and one point set, whatever their parameters and directions.
bool same_curve(const curve& a, const curve& b, double tolerance = SPAresabs);
