#pragma once

#include <optional>
#include <span>

#include "mv/ge/surface.h"

class MvGeLinearEnt3d;

class MvGePlanarEnt : public MvGeSurface {
 public:
  const MvGePoint3d& pointOnPlane() const { return origin_; }
  // Of unit length: u axis x v axis, unless it was reversed.
  MvGeVector3d normal() const { return oriented(uAxis_.crossProduct(vAxis_).normal(MvGeTol(0, 0))); }
  void get(MvGePoint3d& origin, MvGeVector3d& uAxis, MvGeVector3d& vAxis) const;
  // Perpendicular unit axes whose cross product is the normal; the first runs along the u axis.
  void getCoordSystem(MvGePoint3d& origin, MvGeVector3d& xAxis, MvGeVector3d& yAxis) const;
  void setEnvelope(const MvGeInterval& u, const MvGeInterval& v);

  // These take the plane as unbounded.
  double signedDistanceTo(const MvGePoint3d& point) const { return (point - origin_).dotProduct(normal()); }
  bool isCoplanarTo(const MvGePlanarEnt& other, const MvGeTol& tol = MvGeContext::gTol) const;
  bool isOn(const MvGeLinearEnt3d& line, const MvGeTol& tol = MvGeContext::gTol) const;

  using MvGeSurface::isOn;
  void transformBy(const MvGeMatrix3d& matrix) override;
  Evaluation evaluate(const MvGePoint2d& param) const override;
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const override;
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  double distanceTo(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;

 protected:
  MvGePlanarEnt(const MvGePoint3d& origin, const MvGeVector3d& uAxis, const MvGeVector3d& vAxis)
      : origin_(origin), uAxis_(uAxis), vAxis_(vAxis) {}

 private:
  MvGePoint3d origin_;
  MvGeVector3d uAxis_;
  MvGeVector3d vAxis_;
  MvGeInterval uRange_;
  MvGeInterval vRange_;
};

// The point at (u, v) is origin + u * uAxis + v * vAxis. By default the xy plane.
class MvGePlane final : public MvGePlanarEnt {
 public:
  MvGePlane() : MvGePlane(MvGePoint3d::kOrigin, MvGeVector3d::kZAxis) {}
  // With the axes of the arbitrary-axis rule.
  MvGePlane(const MvGePoint3d& origin, const MvGeVector3d& normal)
      : MvGePlanarEnt(origin, normal.perpVector(), normal.normal().crossProduct(normal.perpVector())) {}
  MvGePlane(const MvGePoint3d& origin, const MvGeVector3d& uAxis, const MvGeVector3d& vAxis)
      : MvGePlanarEnt(origin, uAxis, vAxis) {}
  MvGePlane(const MvGePoint3d& pointU, const MvGePoint3d& origin, const MvGePoint3d& pointV)
      : MvGePlanarEnt(origin, pointU - origin, pointV - origin) {}

  // The plane that holds all the points, seen from which they run counter-clockwise. Points on one line give one of
  // the planes through it.
  static std::optional<MvGePlane> through(std::span<const MvGePoint3d> points, const MvGeTol& tol = MvGeContext::gTol);

  void set(const MvGePoint3d& origin, const MvGeVector3d& normal) { *this = MvGePlane(origin, normal); }
  void set(const MvGePoint3d& origin, const MvGeVector3d& uAxis, const MvGeVector3d& vAxis) {
    *this = MvGePlane(origin, uAxis, vAxis);
  }

  MvGe::EntityId type() const override { return MvGe::kPlane; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGePlane>(*this); }
};
