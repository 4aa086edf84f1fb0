#pragma once

#include <memory>

#include "mv/db/curve.h"
#include "mv/ge/arrays.h"

class MvGeNurbCurve3d;

// A NURBS curve; a new one is empty.
class MvDbSpline : public MvDbCurve {
 public:
  MVDB_DECLARE_MEMBERS(MvDbSpline);

  MvDbSpline() = default;
  // Stays empty when `setNurbsData` refuses the data.
  MvDbSpline(int degree, bool rational, bool closed, bool periodic, const MvGePoint3dArray& controlPoints,
             const MvDoubleArray& knots, const MvDoubleArray& weights, double controlPointTolerance,
             double knotTolerance);

  // Data that defines no curve answers eInvalidInput and changes nothing. The weights count only when `rational`.
  Mvad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const MvGePoint3dArray& controlPoints, const MvDoubleArray& knots,
                                 const MvDoubleArray& weights, double controlPointTolerance, double knotTolerance);
  // An empty spline answers eUninitialisedObject.
  Mvad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 MvGePoint3dArray& controlPoints, MvDoubleArray& knots, MvDoubleArray& weights,
                                 double& controlPointTolerance, double& knotTolerance) const;
  MvGePoint3dArray controlPoints() const;

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve) override;
  bool isClosed() const override;

 private:
  std::shared_ptr<const MvGeNurbCurve3d> curve_;
  bool closed_ = false;
  double controlPointTolerance_ = 0;
};

// A spline that winds about an axis while its radius changes evenly. The setters take effect in createHelix.
class MvDbHelix : public MvDbSpline {
 public:
  MVDB_DECLARE_MEMBERS(MvDbHelix);

  const MvGePoint3d& axisPoint() const { return axisPoint_; }
  const MvGeVector3d& axisVector() const { return axisVector_; }
  double baseRadius() const { return baseRadius_; }
  double topRadius() const { return topRadius_; }
  double height() const { return height_; }
  double turns() const { return turns_; }

  // The helix starts level with the point, on the side that the direction names.
  void setAxis(const MvGePoint3d& point, const MvGeVector3d& axis, const MvGeVector3d& startDirection);
  void setBaseRadius(double radius) { baseRadius_ = radius; }
  void setTopRadius(double radius) { topRadius_ = radius; }
  void setHeight(double height) { height_ = height; }
  void setTurns(double turns) { turns_ = turns; }
  void setCounterClockwise(bool counterClockwise) { counterClockwise_ = counterClockwise; }

  // Builds the spline, which follows the true helix within 1e-5 of its radius.
  Mvad::ErrorStatus createHelix();

  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d&) override { return Mvad::eInvalidInput; }
  Mvad::ErrorStatus reverseCurve() override;
  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;

 private:
  MvGeVector3d radialAt(double fraction) const;
  MvGePoint3d controlPoint(double before, double at, double after) const;
  double totalAngle() const { return (counterClockwise_ ? kTwoPi : -kTwoPi) * turns_; }

  MvGePoint3d axisPoint_;
  MvGeVector3d axisVector_ = MvGeVector3d::kZAxis;
  MvGeVector3d startDirection_ = MvGeVector3d::kXAxis;
  double baseRadius_ = 1;
  double topRadius_ = 1;
  double height_ = 1;
  double turns_ = 3;
  bool counterClockwise_ = true;
};
