#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mv/ge/arrays.h"
#include "mv/ge/entity.h"
#include "mv/ge/interval.h"

class MvGeLine3d;
class MvGePlane;

// What curves of the plane and of space share. A subclass supplies the pure operations; all others work from them.
// Operations that walk along a range of parameters throw MvError(eInvalidInput) when it is not finite.
template <class Space>
class MvGeCurve : public MvGeEntity<Space> {
 public:
  using Point = typename Space::Point;
  using Vector = typename Space::Vector;
  using Curve = typename Space::Curve;
  using BoundBlock = typename Space::BoundBlock;

  struct Evaluation {
    Point point;
    Vector firstDerivative;
    Vector secondDerivative;
  };

  virtual std::unique_ptr<Curve> copy() const = 0;
  virtual Evaluation evaluate(double param) const = 0;
  virtual MvGeInterval interval() const = 0;
  // False, and nothing changes, when the curve has no such range.
  virtual bool setInterval(const MvGeInterval& interval) = 0;
  virtual void reverseParam() = 0;

  // Rising parameters, from `from` to `to`, between which the curve is smooth and turns little.
  virtual std::vector<double> breakParams(double from, double to) const;

  void getInterval(MvGeInterval& result) const { result = interval(); }
  double startParam() const { return interval().lowerBound(); }
  double endParam() const { return interval().upperBound(); }
  Point startPoint() const { return evalPoint(startParam()); }
  Point endPoint() const { return evalPoint(endParam()); }
  virtual bool hasStartPoint(Point& point) const;
  virtual bool hasEndPoint(Point& point) const;
  bool isClosed(const MvGeTol& tol = MvGeContext::gTol) const;
  virtual bool isPeriodic(double& /*period*/) const { return false; }

  Point evalPoint(double param) const { return evaluate(param).point; }
  // Appends at most two derivatives.
  Point evalPoint(double param, int numDeriv, MvArray<Vector>& derivatives) const;
  // Appends a polyline that strays from the curve by about `deviation` at most; without a positive one, by a
  // thousandth of its size.
  virtual void getSamplePoints(double from, double to, double deviation, MvArray<Point>& points,
                               MvDoubleArray* params = nullptr) const;

  // The parameter, within the interval, of the curve's point that is nearest to the given one.
  double closestParamTo(const Point& point) const { return findClosestParam(point); }
  // Where two curves come nearest: this one's parameter, then the other's.
  std::pair<double, double> closestParamsTo(const Curve& other) const;
  virtual double paramOf(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const;
  virtual Point closestPointTo(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const;
  virtual double distanceTo(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const;
  virtual double distanceTo(const Curve& other, const MvGeTol& tol = MvGeContext::gTol) const;
  // Writes the parameter only when the point is on the curve.
  virtual bool isOn(const Point& point, double& param, const MvGeTol& tol = MvGeContext::gTol) const;
  bool isOn(const Point& point, const MvGeTol& tol = MvGeContext::gTol) const;

  // Negative when `to` lies before `from`.
  virtual double length(double from, double to) const;
  double length() const { return length(startParam(), endParam()); }
  // Stops at the end of the interval.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true) const;
  // The area between a stretch of the curve and its chord. False for a curve that is not planar.
  virtual bool area(double from, double to, double& value, const MvGeTol& tol = MvGeContext::gTol) const;

  // The smallest box along the axes.
  virtual BoundBlock boundBlock(const MvGeInterval& range) const;
  virtual BoundBlock boundBlock() const { return boundBlock(interval()); }

 protected:
  virtual double findClosestParam(const Point& point) const;
};

extern template class MvGeCurve<MvGeSpace2d>;
extern template class MvGeCurve<MvGeSpace3d>;

class MvGeCurve2d : public MvGeCurve<MvGeSpace2d> {};

class MvGeCurve3d : public MvGeCurve<MvGeSpace3d> {
 public:
  // A straight curve is planar, in one of the planes through it.
  virtual bool isPlanar(MvGePlane& plane, const MvGeTol& tol = MvGeContext::gTol) const;
  virtual bool isLinear(MvGeLine3d& line, const MvGeTol& tol = MvGeContext::gTol) const;

  // The shadow on a plane: a circle may become an ellipse, and either a segment when seen edge-on. Null when the
  // direction lies in the plane, or a straight curve shrinks to a point.
  std::unique_ptr<MvGeCurve3d> project(const MvGePlane& plane, const MvGeVector3d& direction,
                                       const MvGeTol& tol = MvGeContext::gTol) const;
};

using MvGeCurve2dPtrArray = MvArray<std::unique_ptr<MvGeCurve2d>>;
using MvGeCurve3dPtrArray = MvArray<std::unique_ptr<MvGeCurve3d>>;
