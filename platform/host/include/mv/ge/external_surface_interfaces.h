#pragma once

// What a plug-in implements to lend the host a surface. The order of the operations is fixed.

#include <memory>
#include <vector>

#include "mv/ge/curve_boundary.h"
#include "mv/ge/external_kind.h"
#include "mv/ge/surface.h"
#include "mv/rx/status.h"

class MvGeExternalSurface;

// An operation that an implementation leaves out throws the bare status eNotProvided.
class MvIGeExtSurface {
 public:
  virtual ~MvIGeExtSurface() = default;

  virtual MvGe::ExternalEntityKind externalSurfaceKind() const = 0;
  virtual bool isPlane() const = 0;
  virtual bool isSphere() const = 0;
  virtual bool isCylinder() const = 0;
  virtual bool isCone() const = 0;
  virtual bool isEllipCylinder() const = 0;
  virtual bool isEllipCone() const = 0;
  virtual bool isTorus() const = 0;
  virtual bool isNurbs() const { throw Mvad::eNotProvided; }
  virtual bool isDefined() const = 0;
  virtual bool isOwnerOfSurface() const = 0;
  virtual void getEnvelope(MvGeInterval& u, MvGeInterval& v) const = 0;
  virtual bool isClosedInU() const = 0;
  virtual bool isClosedInV() const = 0;
  // These two append du and dv for the first derivatives, and du, duu, dv, duv, dvv for the second.
  virtual MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                                MvGeVector3d& normal) const = 0;
  virtual MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives) const = 0;
  virtual MvGePoint3d evalPoint(const MvGePoint2d& param) const = 0;
  virtual MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol) const = 0;
  virtual bool isNormalReversed() const = 0;
  virtual bool isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const = 0;
  virtual MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const = 0;
  virtual double distanceTo(const MvGePoint3d& point) const = 0;
  virtual void reverseNormal() = 0;
  virtual void getClosestPointTo(const MvGePoint3d& point, MvGePointOnSurface& result, const MvGeTol& tol) const = 0;
  virtual MvGe::EntityId type() const = 0;
  virtual bool isKindOf(MvGe::EntityId id) const = 0;
  virtual bool reservedA() { return false; }
  virtual void transformBy(const MvGeMatrix3d& /*matrix*/) { throw Mvad::eNotProvided; }
  // Appends.
  virtual void intersectWith(const MvGeCurve3d& /*path*/, MvGePoint3dArray& /*points*/) const {
    throw Mvad::eNotProvided;
  }
  // Of the same class.
  virtual std::unique_ptr<MvIGeExtSurface> copy() const = 0;
};

class MvIGeExternalSurface : public MvIGeExtSurface {
 public:
  virtual bool isNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const = 0;
  virtual MvIGeExternalSurface& operator=(const MvIGeExternalSurface& /*other*/) { return *this; }
  virtual MvIGeExternalSurface& set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) = 0;
  virtual MvIGeExternalSurface& setToOwnSurface() = 0;
};

class MvIGeExternalBoundedSurface : public MvIGeExtSurface {
 public:
  // The surface without its boundary, as an external or as a native one. The argument stays as it is when there is
  // none.
  virtual void getBaseSurface(MvGeExternalSurface& base) const = 0;
  virtual void getBaseSurface(std::unique_ptr<MvGeSurface>& base) const = 0;
  // Whether it has no native form.
  virtual bool isExternalSurface() const = 0;
  virtual int numContours() const = 0;
  virtual void getContours(std::vector<MvGeCurveBoundary>& boundaries) const = 0;
  virtual MvIGeExternalBoundedSurface& set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) = 0;
  virtual MvIGeExternalBoundedSurface& operator=(const MvIGeExternalBoundedSurface& other) = 0;
  virtual MvIGeExternalBoundedSurface& setToOwnSurface() = 0;
};
