#pragma once

#include "ge/external_curve.h"
#include "kernel/geometry_entities.h"
#include "mv/ge/external_curve_interfaces.h"

// A coedge's curve in the parameters of its face. It is a spline whatever its shape. Without a spline it answers false,
// zero or nothing.
class TzGeImpExternalCurve2d final
    : public ExternalCurve<MvIGeExternalCurve2d, PCURVE, MvGeSpace2d, MvGePointOnCurve2d> {
 public:
  using ExternalCurve::closestPointTo;
  using ExternalCurve::ExternalCurve;
  using ExternalCurve::operator=;

  bool isLine() const override { return false; }
  bool isRay() const override { return false; }
  bool isLineSeg() const override { return false; }
  bool isCircArc() const override { return false; }
  bool isEllipArc() const override { return false; }
  bool isNurbCurve(MvGeNurbCurve2d& nurb) const override;
  bool isNurbCurve() const override { return static_cast<bool>(equation().cur()); }
  bool isNativeCurve(std::unique_ptr<MvGeCurve2d>& /*nativeCurve*/) const override { return false; }
  // From 1 to 0 without a spline.
  void getInterval(MvGeInterval& interval) const override;
  MvGePoint2d evalPoint(double param, int numDeriv, MvGeVector2dArray& derivatives) const override;
  MvGePoint2d evalPoint(double param) const override;
  double paramOf(const MvGePoint2d& point, const MvGeTol& tol) const override;
  // Cuts the rest off for good.
  bool setInterval(const MvGeInterval& interval) override;
  std::unique_ptr<MvIGeExternalCurve2d> copy() const override;
  MvIGeExternalCurve2d& reverseParam() override;
  MvGePoint2d closestPointTo(const MvGePoint2d& point, const MvGeTol& tol) const override;
  bool isOn(double param, const MvGeTol& /*tol*/) const override { return interval().contains(param); }
  // Writes the parameter of the nearest point in either case.
  bool isOn(const MvGePoint2d& point, double& param, const MvGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, double tol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir, double tol) const override;
  // The line runs from the start the way that the curve does.
  bool isLinear(MvGeLine2d& line, const MvGeTol& tol) const override;
  MvGeBoundBlock2d boundBlock(const MvGeInterval& range) const override;
  MvGeBoundBlock2d boundBlock() const override { return boundBlock(interval()); }

  void reservedA() override {}
  bool reservedB() override { return false; }
  void reservedC() override {}
  void reservedD() override {}
  bool reservedE() override { return false; }
  bool reservedF() override { return false; }
  bool reservedG() override { return false; }
  void reservedH() override {}
  void reservedI() override {}
  void reservedJ() override {}
  void reservedK() override {}

 private:
  std::unique_ptr<MvGeCurve2d> hostForm() const override;
  pcurve equation() const { return held() ? held()->equation() : pcurve(); }
};
