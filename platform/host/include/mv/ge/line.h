/*
 * Implements lines, rays and segments as one kind of curve that differs only in its parameter
 * interval. The linear base holds an origin, a step vector and the interval, and computes points
 * and lengths from them. MvGeStraight chooses the interval from the entity type and supplies
 * construction, type and copy, and the final classes only bind it to a space and an id.
 */
#pragma once

#include "mv/ge/curve.h"

// A straight curve: its point at t is pointOnLine() + t * the vector that it was made with.
template <class Space>
class MvGeLinearEnt : public Space::Curve {
 public:
  using Point = typename Space::Point;
  using Vector = typename Space::Vector;
  using Evaluation = typename Space::Curve::Evaluation;

  const Point& pointOnLine() const { return origin_; }
  // Of unit length.
  Vector direction() const { return step_.normal(); }

  bool isParallelTo(const MvGeLinearEnt& other, const MvGeTol& tol = MvGeContext::gTol) const;
  // Whether both lie on one unbounded line.
  bool isColinearTo(const MvGeLinearEnt& other, const MvGeTol& tol = MvGeContext::gTol) const;
  // False for parallel lines, and for lines that meet only beyond their ends.
  bool intersectWith(const MvGeLinearEnt& other, Point& point, const MvGeTol& tol = MvGeContext::gTol) const;

  // A segment answers to its own id and to the general linear one of its space, but not to the id
  // of a line or ray.
  bool isKindOf(MvGe::EntityId id) const override { return id == Space::kLinearEnt || id == this->type(); }
  void transformBy(const typename Space::Matrix& matrix) override;
  // With origin (1, 2) and step (3, 0), parameter 2 gives the point (7, 2). The first derivative
  // is the step everywhere.
  Evaluation evaluate(double param) const override { return {origin_ + step_ * param, step_, {}}; }
  MvGeInterval interval() const override { return interval_; }
  bool setInterval(const MvGeInterval& interval) override;
  // A ray keeps its start and points the other way.
  void reverseParam() override;
  std::vector<double> breakParams(double from, double to) const override;
  // On the unbounded line.
  double paramOf(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  using Space::Curve::length;
  // Signed: it is negative when to is less than from. With a step of length 5, going from 0.2 to
  // 0.6 gives 2.
  double length(double from, double to) const override { return (to - from) * step_.length(); }
  double paramAtLength(double datumParam, double length, bool posParamDir = true) const override;

 protected:
  MvGeLinearEnt(const Point& origin, const Vector& step, const MvGeInterval& interval)
      : origin_(origin), step_(step), interval_(interval) {}

  // Finds the parameter on the unbounded line and then limits it to the interval, so on a segment
  // from 0 to 1 a value of 1.4 becomes 1.
  double findClosestParam(const Point& point) const override { return interval_.clamp(paramOf(point)); }

 private:
  Point origin_;
  Vector step_;
  MvGeInterval interval_;
};

extern template class MvGeLinearEnt<MvGeSpace2d>;
extern template class MvGeLinearEnt<MvGeSpace3d>;

class MvGeLinearEnt2d : public MvGeLinearEnt<MvGeSpace2d> {
 protected:
  using MvGeLinearEnt::MvGeLinearEnt;
};

class MvGeLinearEnt3d : public MvGeLinearEnt<MvGeSpace3d> {
 protected:
  using MvGeLinearEnt::MvGeLinearEnt;
};

// Lines are unbounded, rays start at 0, and segments run from 0 to 1. By default each lies on the x axis.
template <class LinearEnt, class Derived, MvGe::EntityId kType>
class MvGeStraight : public LinearEnt {
 public:
  using Point = typename LinearEnt::Point;
  using Vector = typename LinearEnt::Vector;

  MvGeStraight() : MvGeStraight(Point(), Vector::kXAxis) {}
  MvGeStraight(const Point& point, const Vector& vector) : LinearEnt(point, vector, fullInterval()) {}
  // The difference becomes the step, which puts the first point at parameter 0 and the second at
  // 1.
  MvGeStraight(const Point& first, const Point& second) : MvGeStraight(first, second - first) {}

  // Assigns a whole new object, so an interval set earlier is lost and the full one for the type
  // returns.
  void set(const Point& point, const Vector& vector) { *this = MvGeStraight(point, vector); }
  void set(const Point& first, const Point& second) { set(first, second - first); }

  MvGe::EntityId type() const override { return kType; }
  std::unique_ptr<typename LinearEnt::Curve> copy() const override {
    // The cast requires that Derived is the very class that inherits from this instantiation. The
    // copy keeps the current interval.
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 private:
  static MvGeInterval fullInterval() {
    if (kType == MvGe::kLineSeg2d || kType == MvGe::kLineSeg3d) return {0, 1};
    // Only the lower side is set, so the upper one stays infinite.
    if (kType == MvGe::kRay2d || kType == MvGe::kRay3d) return MvGeInterval().setLower(0);
    return {};
  }
};

class MvGeLine2d final : public MvGeStraight<MvGeLinearEnt2d, MvGeLine2d, MvGe::kLine2d> {
 public:
  using MvGeStraight::MvGeStraight;
};

class MvGeRay2d final : public MvGeStraight<MvGeLinearEnt2d, MvGeRay2d, MvGe::kRay2d> {
 public:
  using MvGeStraight::MvGeStraight;
};

class MvGeLineSeg2d final : public MvGeStraight<MvGeLinearEnt2d, MvGeLineSeg2d, MvGe::kLineSeg2d> {
 public:
  using MvGeStraight::MvGeStraight;

  // Uses the current end parameters and not a fixed 0.5.
  Point midPoint() const { return evalPoint((startParam() + endParam()) / 2); }
};

class MvGeLine3d final : public MvGeStraight<MvGeLinearEnt3d, MvGeLine3d, MvGe::kLine3d> {
 public:
  using MvGeStraight::MvGeStraight;
};

class MvGeRay3d final : public MvGeStraight<MvGeLinearEnt3d, MvGeRay3d, MvGe::kRay3d> {
 public:
  using MvGeStraight::MvGeStraight;
};

class MvGeLineSeg3d final : public MvGeStraight<MvGeLinearEnt3d, MvGeLineSeg3d, MvGe::kLineSeg3d> {
 public:
  using MvGeStraight::MvGeStraight;

  // As points depend linearly on the parameter, the mean parameter gives the middle: from (0, 0,
  // 0) to (2, 4, 6), 0.5 gives (1, 2, 3).
  Point midPoint() const { return evalPoint((startParam() + endParam()) / 2); }
};
