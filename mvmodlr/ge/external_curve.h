/*
 * Builds the shared curve queries on the few operations that a derived class supplies: its
 * interval, evaluation, parameter of a point, bound block and host form. Sampling and end points
 * go through evaluation alone. Area, distances and the closest points between two curves go
 * through hostForm, which is asked again on each call, and fall back to false, zero or a default
 * point when it gives null.
 */
#pragma once

#include <memory>

#include "ge/external_entity.h"
#include "mv/ge/curve.h"

// What the external curves of space and of a face's parameters do alike.
template <class Interface, class Entity, class Space, class PointOnCurve>
class ExternalCurve : public ExternalEntity<Interface, Entity> {
 public:
  using Curve = typename Space::Curve;
  using Point = typename Space::Point;
  using BoundBlock = typename Space::BoundBlock;

  using ExternalEntity<Interface, Entity>::ExternalEntity;
  using ExternalEntity<Interface, Entity>::operator=;
  using Interface::closestPointTo;

  MvGe::ExternalEntityKind externalCurveKind() const final { return this->kind; }
  bool isOwnerOfCurve() const final { return this->owns; }
  Interface& setToOwnCurve() final { return this->setToOwn(); }

  bool hasStartPoint(Point& startPoint) const final { return hasPointAt(interval().lowerBound(), startPoint); }
  bool hasEndPoint(Point& endPoint) const final { return hasPointAt(interval().upperBound(), endPoint); }

  // At twenty equal steps, whatever the accuracy asked for.
  void getSamplePoints(double fromParam, double toParam, double /*approxEps*/, MvArray<Point>& points,
                       MvDoubleArray* params) const final {
    constexpr int kSteps = 20;
    // Written as a negation so that NaN is turned away too. A reversed or unbounded range appends
    // nothing.
    if (!(fromParam <= toParam) || !std::isfinite(toParam - fromParam)) return;
    // A range from 0 to 10 gives 21 points, at 0, 0.5, 1 and so on up to 10. A range of zero
    // length takes one step and so gives the same point twice.
    const int steps = fromParam < toParam ? kSteps : 1;
    for (int i = 0; i <= steps; ++i) {
      const double param = std::lerp(fromParam, toParam, static_cast<double>(i) / steps);
      // Points and parameters are appended in step, after whatever the arrays already hold.
      points.append(this->evalPoint(param));
      if (params) params->append(param);
    }
  }

  bool area(double startParam, double endParam, double& value, const MvGeTol& tol) const final {
    const std::unique_ptr<Curve> form = hostForm();
    return form && form->area(startParam, endParam, value, tol);
  }

  double distanceTo(const Point& point, const MvGeTol& tol) const final { return distanceOfForm(point, tol); }
  double distanceTo(const Curve& other, const MvGeTol& tol) const final { return distanceOfForm(other, tol); }

  Point closestPointTo(const Curve& other, Point& pointOnOtherCurve, const MvGeTol& /*tol*/) const final {
    const std::unique_ptr<Curve> form = hostForm();
    // Leaves pointOnOtherCurve unwritten.
    if (!form) return {};
    const auto [onForm, onOther] = form->closestParamsTo(other);
    pointOnOtherCurve = other.evalPoint(onOther);
    return form->evalPoint(onForm);
  }

  void getClosestPointTo(const Curve& other, PointOnCurve& onThisCurve, PointOnCurve& onOtherCurve,
                         const MvGeTol& tol) const final {
    Point onOther;
    // The point found on the host form is taken back to this curve by the overload for points, so
    // onThisCurve receives a parameter of this curve and not one of the form.
    getClosestPointTo(closestPointTo(other, onOther, tol), onThisCurve, tol);
    onOtherCurve.setParameter(other.closestParamTo(onOther));
  }

  void getClosestPointTo(const Point& point, PointOnCurve& onCurve, const MvGeTol& tol) const final {
    // Without a held entity onCurve stays as it was.
    if (this->held()) onCurve.setParameter(this->paramOf(this->closestPointTo(point, tol), tol));
  }

  // Every block of the host lies along the axes.
  BoundBlock orthoBoundBlock(const MvGeInterval& range) const final { return this->boundBlock(range); }
  BoundBlock orthoBoundBlock() const final { return this->boundBlock(); }

 protected:
  // The same shape as one of the host's own curves, or null.
  virtual std::unique_ptr<Curve> hostForm() const = 0;

  MvGeInterval interval() const {
    MvGeInterval range;
    this->getInterval(range);
    return range;
  }

  static void appendDerivatives(MvArray<typename Space::Vector>& derivatives, int count,
                                const typename Space::Vector& first, const typename Space::Vector& second) {
    // No more than two derivatives are given, even when count is 3 or higher.
    if (count > 0) derivatives.append(first);
    if (count > 1) derivatives.append(second);
  }

 private:
  bool hasPointAt(double bound, Point& point) const {
    // An infinite bound has no point. The interval is asked about its own bound because an empty
    // one, such as from 1 to 0, has finite bounds but contains neither.
    if (!std::isfinite(bound) || !interval().contains(bound)) return false;
    point = this->evalPoint(bound);
    return true;
  }

  template <class Target>
  double distanceOfForm(const Target& target, const MvGeTol& tol) const {
    const std::unique_ptr<Curve> form = hostForm();
    // Zero also stands for a missing form, so it doesn't prove by itself that the target touches
    // the curve.
    return form ? form->distanceTo(target, tol) : 0;
  }
};
