#pragma once

#include <memory>

#include "mv/ge/external_surface_interfaces.h"

namespace ACIS {

// One of the host's own surfaces behind the interface of an external one. Its envelope is all the boundary it has.
class ABSurface_ExternalImpl final : public MvIGeExternalBoundedSurface {
 public:
  explicit ABSurface_ExternalImpl(std::unique_ptr<MvGeSurface> own) : own_(std::move(own)), surface_(own_.get()) {}

  MvGe::ExternalEntityKind externalSurfaceKind() const override { return kind_; }
  bool isPlane() const override { return holds(MvGe::kPlane); }
  bool isSphere() const override { return holds(MvGe::kSphere); }
  bool isCylinder() const override { return holds(MvGe::kCylinder); }
  bool isCone() const override { return holds(MvGe::kCone); }
  bool isEllipCylinder() const override { return holds(MvGe::kEllipCylinder); }
  bool isEllipCone() const override { return holds(MvGe::kEllipCone); }
  bool isTorus() const override { return holds(MvGe::kTorus); }
  bool isNurbs() const override { return holds(MvGe::kNurbSurface); }
  bool isDefined() const override { return surface_ != nullptr; }
  bool isOwnerOfSurface() const override { return own_ != nullptr; }
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const override { surface_->getEnvelope(u, v); }
  bool isClosedInU() const override { return surface_->isClosedInU(); }
  bool isClosedInV() const override { return surface_->isClosedInV(); }
  // Like the surface itself, these give first derivatives only.
  MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                        MvGeVector3d& normal) const override;
  MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives) const override;
  MvGePoint3d evalPoint(const MvGePoint2d& param) const override { return surface_->evalPoint(param); }
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol) const override;
  bool isNormalReversed() const override { return surface_->isNormalReversed(); }
  bool isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const override;
  MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const override;
  double distanceTo(const MvGePoint3d& point) const override { return surface_->distanceTo(point); }
  void reverseNormal() override { surface_->reverseNormal(); }
  void getClosestPointTo(const MvGePoint3d& point, MvGePointOnSurface& result, const MvGeTol& tol) const override;
  MvGe::EntityId type() const override { return MvGe::kExternalBoundedSurface; }
  bool isKindOf(MvGe::EntityId id) const override { return id == type(); }
  void transformBy(const MvGeMatrix3d& matrix) override { surface_->transformBy(matrix); }
  // For a curve with ends. Points that lie within a hundredth of its range of each other may come as one.
  void intersectWith(const MvGeCurve3d& path, MvGePoint3dArray& points) const override;
  std::unique_ptr<MvIGeExtSurface> copy() const override;

  // There is no external surface beneath.
  void getBaseSurface(MvGeExternalSurface& /*base*/) const override {}
  void getBaseSurface(std::unique_ptr<MvGeSurface>& base) const override { base = surface_->copy(); }
  bool isExternalSurface() const override { return false; }
  int numContours() const override { return 0; }
  void getContours(std::vector<MvGeCurveBoundary>& boundaries) const override { boundaries.clear(); }
  // `entity` is an MvGeSurface.
  ABSurface_ExternalImpl& set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) override;
  ABSurface_ExternalImpl& operator=(const MvIGeExternalBoundedSurface& other) override;
  ABSurface_ExternalImpl& setToOwnSurface() override { return own_ ? *this : set(surface_, kind_, true); }

 private:
  bool holds(MvGe::EntityId id) const { return surface_ && surface_->type() == id; }

  std::unique_ptr<MvGeSurface> own_;
  MvGeSurface* surface_;
  MvGe::ExternalEntityKind kind_ = MvGe::kAcisEntity;
};

}  // namespace ACIS
