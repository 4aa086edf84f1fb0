#pragma once

#include "ge/external_curve.h"
#include "kernel/topology.h"
#include "mv/ge/external_curve_interfaces.h"

// An edge's stretch of its curve. It has the direction and the parameters of the curve, whatever the edge's sense, and
// its native forms run the same way. Without a curve it answers false, zero or nothing.
class TzGeImpExternalCurve3d final : public ExternalCurve<MvIGeExternalCurve3d, EDGE, MvGeSpace3d, MvGePointOnCurve3d> {
 public:
  using ExternalCurve::closestPointTo;
  using ExternalCurve::ExternalCurve;
  using ExternalCurve::operator=;

  bool isLine() const override;
  bool isRay() const override;
  bool isLineSeg() const override;
  bool isCircArc() const override;
  bool isEllipArc() const override;
  bool isNurbCurve(MvGeNurbCurve3d& nurb) const override;
  bool isNurbCurve() const override;
  bool isNativeCurve(std::unique_ptr<MvGeCurve3d>& nativeCurve) const override;
  void getInterval(MvGeInterval& interval) const override;
  MvGePoint3d evalPoint(double param, int numDeriv, MvGeVector3dArray& derivatives) const override;
  MvGePoint3d evalPoint(double param) const override;
  double paramOf(const MvGePoint3d& point, const MvGeTol& tol) const override;
  // Moves the ends of the edge. False, and nothing changes, when the curve has no such stretch.
  bool setInterval(const MvGeInterval& interval) override;
  void reverseParam() override;
  std::unique_ptr<MvIGeExternalCurve3d> copy() const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, double tol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir, double tol) const override;
  bool isPlanar(MvGePlane& plane, const MvGeTol& tol) const override;
  bool isLinear(MvGeLine3d& line, const MvGeTol& tol) const override;
  MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const override;
  bool getNormalPoint(const MvGePoint3d& point, MvGePointOnCurve3d& onCurve, const MvGeTol& tol) const override;
  MvGeBoundBlock3d boundBlock(const MvGeInterval& range) const override;
  MvGeBoundBlock3d boundBlock() const override;
  bool isOn(double param, const MvGeTol& tol) const override;
  bool isOn(const MvGePoint3d& point, double& param, const MvGeTol& tol) const override;
  void getSplitCurves(double param, std::unique_ptr<MvGeCurve3d>& piece1,
                      std::unique_ptr<MvGeCurve3d>& piece2) const override;

  void reservedA() override {}
  bool reservedB() override { return false; }
  void reservedC() override {}
  void reservedD() override {}
  void reservedE() override {}
  void reservedF() override {}
  void* reservedG() override { return nullptr; }
  void* reservedH() override { return nullptr; }
  void reservedI() override {}
  bool reservedJ() override { return false; }
  bool reservedK() override { return false; }
  void reservedL() override {}
  void reservedM() override {}

 private:
  std::unique_ptr<MvGeCurve3d> hostForm() const override;
  // These raise a kernel error when there is no curve.
  const curve& equation() const;
  curve_foot nearestTo(const MvGePoint3d& point) const;
};

// Turns the curve of an edge that shares it with none. The edge's ends stay where they are.
void negateCurveOf(EDGE* edge);
