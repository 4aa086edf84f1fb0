/*
 * Lets an evaluator supplied by a plug-in stand in wherever the host expects one of its own
 * curves, in the plane or in space. The template owns the evaluator through one pointer and keeps
 * no other state, so a change of range or direction is made in the evaluator itself and later
 * queries see it. Many calls are passed on inline with their arguments unchanged; the other
 * members are only declared here. The two final classes fix the space and add the entity type, the
 * copy and, in space, splitting and the tests for a plane or a line.
 */
#pragma once

#include <memory>

#include "mv/ge/external_curve_interfaces.h"

// A curve that a plug-in evaluates. It cannot be transformed, but its native form can.
template <class Space, class Interface, class NurbCurve, class PointOnCurve>
class MvGeExternalCurve : public Space::Curve {
 public:
  using Curve = typename Space::Curve;
  using Point = typename Space::Point;
  using BoundBlock = typename Space::BoundBlock;
  using Evaluation = typename Curve::Evaluation;

  // Takes over the implementation. The pointer must not be null, because the inline calls below
  // dereference it without a test.
  explicit MvGeExternalCurve(std::unique_ptr<Interface> implementation) : external_(std::move(implementation)) {}

  // The reference is good only while this curve lives, since the curve destroys the implementation
  // with itself.
  const Interface& getExternalCurve() const { return *external_; }

  bool isDefined() const { return external_->isDefined(); }
  bool isLine() const { return external_->isLine(); }
  bool isRay() const { return external_->isRay(); }
  bool isLineSeg() const { return external_->isLineSeg(); }
  bool isCircArc() const { return external_->isCircArc(); }
  bool isEllipArc() const { return external_->isEllipArc(); }
  bool isNurbCurve() const { return external_->isNurbCurve(); }
  bool isNurbCurve(NurbCurve& nurb) const { return external_->isNurbCurve(nurb); }
  bool isNativeCurve(std::unique_ptr<Curve>& nativeCurve) const { return external_->isNativeCurve(nativeCurve); }

  void transformBy(const typename Space::Matrix& matrix) override;
  Evaluation evaluate(double param) const override;
  MvGeInterval interval() const override;
  // This template stores no range of its own, so the result is the implementation's answer, passed
  // back as it is.
  bool setInterval(const MvGeInterval& interval) override { return external_->setInterval(interval); }
  // The plane interface returns a reference to itself here and the space interface returns
  // nothing. Dropping the result lets one body serve both.
  void reverseParam() override { external_->reverseParam(); }
  std::vector<double> breakParams(double from, double to) const override;
  bool hasStartPoint(Point& point) const override { return external_->hasStartPoint(point); }
  bool hasEndPoint(Point& point) const override { return external_->hasEndPoint(point); }
  bool isPeriodic(double& period) const override { return external_->isPeriodic(period); }
  void getSamplePoints(double from, double to, double deviation, MvArray<Point>& points,
                       MvDoubleArray* params = nullptr) const override;

  using Curve::isOn;
  using Curve::length;
  double paramOf(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  Point closestPointTo(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  Point closestPointTo(const Curve& other, Point& pointOnOther, const MvGeTol& tol = MvGeContext::gTol) const;
  double distanceTo(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  double distanceTo(const Curve& other, const MvGeTol& tol = MvGeContext::gTol) const override;
  // Declaring this name would hide the base class's other isOn overloads; the using-declaration
  // above keeps them callable, and the one for length does the same.
  bool isOn(const Point& point, double& param, const MvGeTol& tol = MvGeContext::gTol) const override;
  double length(double from, double to) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true) const override;
  bool area(double from, double to, double& value, const MvGeTol& tol = MvGeContext::gTol) const override;
  BoundBlock boundBlock(const MvGeInterval& range) const override { return external_->boundBlock(range); }
  BoundBlock boundBlock() const override { return external_->boundBlock(); }

 protected:
  double findClosestParam(const Point& point) const override;

 private:
  // Being a unique_ptr, it rules out memberwise copying, so copy() in the final classes has to
  // obtain a second implementation.
  std::unique_ptr<Interface> external_;
};

// The bodies that are not inline are instantiated once, in a source file. Another combination of
// arguments would need its own instantiation to link.
extern template class MvGeExternalCurve<MvGeSpace2d, MvIGeExternalCurve2d, MvGeNurbCurve2d, MvGePointOnCurve2d>;
extern template class MvGeExternalCurve<MvGeSpace3d, MvIGeExternalCurve3d, MvGeNurbCurve3d, MvGePointOnCurve3d>;

class MvGeExternalCurve2d final
    : public MvGeExternalCurve<MvGeSpace2d, MvIGeExternalCurve2d, MvGeNurbCurve2d, MvGePointOnCurve2d> {
 public:
  using MvGeExternalCurve::MvGeExternalCurve;

  MvGe::EntityId type() const override { return MvGe::kExternalCurve2d; }
  std::unique_ptr<MvGeCurve2d> copy() const override;
};

class MvGeExternalCurve3d final
    : public MvGeExternalCurve<MvGeSpace3d, MvIGeExternalCurve3d, MvGeNurbCurve3d, MvGePointOnCurve3d> {
 public:
  using MvGeExternalCurve::MvGeExternalCurve;

  // Two native curves; the arguments stay as they are unless the parameter lies inside the interval.
  void getSplitCurves(double param, std::unique_ptr<MvGeCurve3d>& piece1, std::unique_ptr<MvGeCurve3d>& piece2) const;

  MvGe::EntityId type() const override { return MvGe::kExternalCurve3d; }
  std::unique_ptr<MvGeCurve3d> copy() const override;
  bool isPlanar(MvGePlane& plane, const MvGeTol& tol = MvGeContext::gTol) const override;
  bool isLinear(MvGeLine3d& line, const MvGeTol& tol = MvGeContext::gTol) const override;
};
