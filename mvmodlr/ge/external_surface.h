#pragma once

#include <memory>

#include "ge/external_entity.h"
#include "kernel/topology.h"
#include "mv/ge/external_surface_interfaces.h"

// What a face's surface does alike with and without its boundary. The normal that it evaluates is the surface's own;
// `isNormalReversed` tells whether the face looks the other way. Without a surface it answers false, zero or nothing.
template <class Interface>
class ExternalSurface : public ExternalEntity<Interface, FACE> {
 public:
  using ExternalEntity<Interface, FACE>::ExternalEntity;
  using ExternalEntity<Interface, FACE>::operator=;
  using ExternalEntity<Interface, FACE>::held;

  MvGe::ExternalEntityKind externalSurfaceKind() const final { return this->kind; }
  bool isOwnerOfSurface() const final { return this->owns; }
  Interface& setToOwnSurface() final { return this->setToOwn(); }

  bool isPlane() const final;
  bool isSphere() const final;
  bool isCylinder() const final;
  bool isCone() const final;
  bool isEllipCylinder() const final;
  bool isEllipCone() const final;
  bool isTorus() const final;
  bool isNurbs() const final;
  // Holds the face.
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const final;
  bool isClosedInU() const final;
  bool isClosedInV() const final;
  MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                        MvGeVector3d& normal) const final;
  MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives) const final;
  MvGePoint3d evalPoint(const MvGePoint2d& param) const final;
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol) const final;
  bool isNormalReversed() const final { return held() && held()->sense() == REVERSED; }
  bool isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const final;
  double distanceTo(const MvGePoint3d& point) const final;
  void reverseNormal() final;
  void getClosestPointTo(const MvGePoint3d& point, MvGePointOnSurface& result, const MvGeTol& tol) const final;
  bool isKindOf(MvGe::EntityId id) const final { return id == this->type(); }
  void transformBy(const MvGeMatrix3d& matrix) final;
  // A straight curve meets a plane anywhere; all else has to meet the face.
  void intersectWith(const MvGeCurve3d& path, MvGePoint3dArray& points) const final;

 protected:
  // Raises a kernel error when there is no surface.
  const surface& equation() const;
  // Writes only what it has made.
  bool makeNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const;

 private:
  std::unique_ptr<MvGeSurface> nativeForm() const;
};

extern template class ExternalSurface<MvIGeExternalSurface>;
extern template class ExternalSurface<MvIGeExternalBoundedSurface>;

// The whole surface of a face.
class TzGeImpExternalSurface final : public ExternalSurface<MvIGeExternalSurface> {
 public:
  using ExternalSurface::ExternalSurface;
  using ExternalSurface::operator=;

  MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const override;
  MvGe::EntityId type() const override { return MvGe::kExternalSurface; }
  std::unique_ptr<MvIGeExtSurface> copy() const override { return std::make_unique<TzGeImpExternalSurface>(*this); }
  bool isNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const override {
    return makeNativeSurface(nativeSurface);
  }
};
