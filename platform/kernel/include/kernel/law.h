#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/math.h"
#include "kernel/outcome.h"

class EDGE;
class ENTITY;
class curve;

// A function of one variable whose value is a number or a vector. Laws never change, so they are freely shared.
class law {
 public:
  virtual ~law() = default;

  // A number comes back in all three components, so that sums and products serve both kinds of value.
  virtual SPAvector evaluate(double x) const = 0;
  double eval(double x) const { return evaluate(x).x(); }
};

using law_ptr = std::shared_ptr<const law>;

template <class Law, class... Arguments>
std::shared_ptr<const Law> make_law(Arguments&&... arguments) {
  return std::make_shared<const Law>(std::forward<Arguments>(arguments)...);
}

class identity_law : public law {
 public:
  SPAvector evaluate(double x) const override { return {x, x, x}; }
};

class constant_law : public law {
 public:
  explicit constant_law(double value) : value_(value) {}
  SPAvector evaluate(double) const override { return {value_, value_, value_}; }

 private:
  double value_;
};

class vector_law : public law {
 public:
  explicit vector_law(const SPAvector& value);
  vector_law(law_ptr x, law_ptr y, law_ptr z) : x_(std::move(x)), y_(std::move(y)), z_(std::move(z)) {}
  SPAvector evaluate(double x) const override { return {x_->eval(x), y_->eval(x), z_->eval(x)}; }

 private:
  law_ptr x_, y_, z_;
};

// The unit vector of a vector law.
class norm_law : public law {
 public:
  explicit norm_law(law_ptr vector) : vector_(std::move(vector)) {}
  SPAvector evaluate(double x) const override { return normalise(vector_->evaluate(x)); }

 private:
  law_ptr vector_;
};

enum class law_operator { plus, minus, times, division, dot, cross };

SPAvector apply_law_operator(law_operator operation, const SPAvector& left, const SPAvector& right);

template <law_operator Operation>
class binary_law : public law {
 public:
  binary_law(law_ptr left, law_ptr right) : left_(std::move(left)), right_(std::move(right)) {}
  SPAvector evaluate(double x) const override {
    return apply_law_operator(Operation, left_->evaluate(x), right_->evaluate(x));
  }

 private:
  law_ptr left_, right_;
};

using plus_law = binary_law<law_operator::plus>;
using minus_law = binary_law<law_operator::minus>;
using times_law = binary_law<law_operator::times>;
using division_law = binary_law<law_operator::division>;
using dot_law = binary_law<law_operator::dot>;
using cross_law = binary_law<law_operator::cross>;

// The position on a curve at the parameter x.
class curve_law : public law {
 public:
  explicit curve_law(std::shared_ptr<const curve> path) : path_(std::move(path)) {}
  SPAvector evaluate(double x) const override;
  SPAvector derivative(double x) const;

 private:
  std::shared_ptr<const curve> path_;
};

using curve_law_ptr = std::shared_ptr<const curve_law>;

// Follows a copy of the edge's curve, in the edge's own parameters.
curve_law_ptr make_curve_law(const EDGE* edge);

// The first derivative of a curve.
class dcurve_law : public law {
 public:
  explicit dcurve_law(curve_law_ptr path) : path_(std::move(path)) {}
  SPAvector evaluate(double x) const override { return path_->derivative(x); }

 private:
  curve_law_ptr path_;
};

// A vector field turned about the tangent of a path by an angle.
class twist_path_law : public law {
 public:
  twist_path_law(law_ptr field, curve_law_ptr path, law_ptr angle)
      : field_(std::move(field)), path_(std::move(path)), angle_(std::move(angle)) {}
  SPAvector evaluate(double x) const override;

 private:
  law_ptr field_;
  curve_law_ptr path_;
  law_ptr angle_;
};

// The unit vector across a path that begins as `initial` at the parameter `start` and never turns about the tangent.
// An initial vector that is zero or runs along the path is replaced by any that is across it.
class min_rotation_law : public law {
 public:
  min_rotation_law(curve_law_ptr path, const law_ptr& initial, const law_ptr& start, const law_ptr& end);
  SPAvector evaluate(double x) const override;

 private:
  curve_law_ptr path_;
  SPAinterval range_;
  std::vector<SPAvector> steps_;
};

// Reads an expression of numbers, x, + - * / and parentheses.
outcome api_str_to_law(std::string_view text, law_ptr& result);

// A spline edge that follows a position law from `start` to `end`, with the law's parameters.
outcome api_edge_law(const law_ptr& position, double start, double end, EDGE*& edge);

// One rail for each edge of a path (a wire body or an edge), in the order of `api_get_edges`: the direction across the
// path that a swept profile keeps to, by the edge's parameter. A rail is the given one where there is one, else square
// to `axis` where there is one, else the one that turns least.
outcome api_make_rails(ENTITY* path, std::vector<law_ptr>& rails, const law_ptr& axis = nullptr,
                       const std::vector<law_ptr>& given = {});

// The smallest radius of curvature along an edge; SPA_INFINITY for a straight one.
double edge_min_radius_curv(const EDGE* edge);
