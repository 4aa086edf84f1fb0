#pragma once

#include "mv/ge/curve.h"
#include "mv/ge/knot_vector.h"

template <class Space>
class MvGeConicArc;

namespace ge {
class Spline;
}

// A NURBS curve with control points + degree + 1 knots. Weights that are absent or all zero mean not rational.
// Without control points the curve is empty: the origin, over the interval [0, 0]. Other data that define no curve
// throw MvError(eInvalidInput). The interval of a closed curve may run past its seam, by one turn at most.
template <class Space>
class MvGeNurbCurve : public Space::Curve {
 public:
  using Point = typename Space::Point;
  using Points = MvArray<Point>;
  using Evaluation = typename Space::Curve::Evaluation;

  MvGeNurbCurve() = default;
  MvGeNurbCurve(int degree, const MvGeKnotVector& knots, const Points& controlPoints, bool periodic = false)
      : MvGeNurbCurve(degree, knots, controlPoints, {}, periodic) {}
  MvGeNurbCurve(int degree, const MvGeKnotVector& knots, const Points& controlPoints, const MvDoubleArray& weights,
                bool periodic = false) {
    set(degree, knots, controlPoints, weights, periodic);
  }
  // The cubic through the points, parameterised by chord length; of lower degree through two or three. A point that
  // repeats the one before it is skipped, and fewer than two give the empty curve.
  explicit MvGeNurbCurve(const Points& fitPoints, const MvGeTol& tol = MvGeContext::gTol);
  // The same shape, with the same parameters at its ends.
  explicit MvGeNurbCurve(const MvGeConicArc<Space>& arc);

  void set(int degree, const MvGeKnotVector& knots, const Points& controlPoints, const MvDoubleArray& weights,
           bool periodic = false);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, MvGeKnotVector& knots, Points& controlPoints,
                         MvDoubleArray& weights) const;

  int degree() const { return degree_; }
  bool isRational() const { return !weights_.empty(); }
  const MvGeKnotVector& knots() const { return knots_; }
  const Points& controlPoints() const { return controlPoints_; }
  const MvDoubleArray& weights() const { return weights_; }
  int numKnots() const { return knots_.length(); }
  int numControlPoints() const { return static_cast<int>(controlPoints_.size()); }
  double knotAt(int index) const { return knots_[index]; }
  const Point& controlPointAt(int index) const { return controlPoints_[index]; }
  double weightAt(int index) const { return isRational() ? weights_[index] : 1; }

  // Cuts the definition down to a range, keeping the parameters of its points.
  void hardTrimByParams(double from, double to);

  void transformBy(const typename Space::Matrix& matrix) override;
  Evaluation evaluate(double param) const override;
  MvGeInterval interval() const override { return interval_; }
  // On an open curve the interval is cut to the range of the knots.
  bool setInterval(const MvGeInterval& interval) override;
  void reverseParam() override;
  std::vector<double> breakParams(double from, double to) const override;
  bool isPeriodic(double& period) const override;

 private:
  void adopt(const ge::Spline& spline);

  int degree_ = 0;
  MvGeKnotVector knots_;
  Points controlPoints_;
  MvDoubleArray weights_;
  bool periodic_ = false;
  MvGeInterval interval_{0, 0};
  std::shared_ptr<const ge::Spline> spline_;  // evaluates the definition; null for the empty curve
};

extern template class MvGeNurbCurve<MvGeSpace2d>;
extern template class MvGeNurbCurve<MvGeSpace3d>;

class MvGeNurbCurve2d final : public MvGeNurbCurve<MvGeSpace2d> {
 public:
  using MvGeNurbCurve::MvGeNurbCurve;

  MvGe::EntityId type() const override { return MvGe::kNurbCurve2d; }
  std::unique_ptr<MvGeCurve2d> copy() const override { return std::make_unique<MvGeNurbCurve2d>(*this); }
};

class MvGeNurbCurve3d final : public MvGeNurbCurve<MvGeSpace3d> {
 public:
  using MvGeNurbCurve::MvGeNurbCurve;

  MvGe::EntityId type() const override { return MvGe::kNurbCurve3d; }
  std::unique_ptr<MvGeCurve3d> copy() const override { return std::make_unique<MvGeNurbCurve3d>(*this); }
};
