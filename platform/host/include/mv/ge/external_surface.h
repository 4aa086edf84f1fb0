/*
 * Presents surface evaluators from plug-ins as host surfaces. The common base owns the
 * implementation, and its inline queries and changes reach it through external(), while
 * isDefined() looks at the pointer directly and so can be asked at any time. One final class may
 * start empty and receive its implementation later; the other gets it on construction and adds
 * access to the base surface and the contours. Copying either one duplicates the implementation,
 * so the two surfaces can then be changed independently.
 */
#pragma once

#include <memory>

#include "mv/ge/external_surface_interfaces.h"

// A surface that a plug-in evaluates. Without an implementation it is not defined, and whatever else it is asked throws
// MvError(eInvalidInput).
class MvGeExtSurface : public MvGeSurface {
 public:
  // The pointer is tested first, so an empty surface answers false where the other queries would
  // throw.
  bool isDefined() const { return external_ && external_->isDefined(); }
  bool isPlane() const { return external().isPlane(); }
  bool isSphere() const { return external().isSphere(); }
  bool isCylinder() const { return external().isCylinder(); }
  bool isCone() const { return external().isCone(); }
  bool isEllipCylinder() const { return external().isEllipCylinder(); }
  bool isEllipCone() const { return external().isEllipCone(); }
  bool isTorus() const { return external().isTorus(); }
  // If the implementation does not override this, the bare status eNotProvided comes through
  // instead of an MvError. The same holds for intersectWith and transformBy, so a handler for
  // MvError alone misses it.
  bool isNurbs() const { return external().isNurbs(); }
  // Appends.
  void intersectWith(const MvGeCurve3d& path, MvGePoint3dArray& points) const {
    external().intersectWith(path, points);
  }

  using MvGeSurface::evalPoint;
  using MvGeSurface::isOn;
  void transformBy(const MvGeMatrix3d& matrix) override { external().transformBy(matrix); }
  Evaluation evaluate(const MvGePoint2d& param) const override;
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const override { external().getEnvelope(u, v); }
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                        MvGeVector3d& normal) const override;
  MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  double distanceTo(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;
  bool isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol = MvGeContext::gTol) const override;
  // The tolerance is accepted to match the base signature and then ignored, as the interface's
  // query takes none. The same goes for V.
  bool isClosedInU(const MvGeTol& /*tol*/ = MvGeContext::gTol) const override { return external().isClosedInU(); }
  bool isClosedInV(const MvGeTol& /*tol*/ = MvGeContext::gTol) const override { return external().isClosedInV(); }
  bool isNormalReversed() const override { return external().isNormalReversed(); }
  void reverseNormal() override { external().reverseNormal(); }

 protected:
  explicit MvGeExtSurface(std::unique_ptr<MvIGeExtSurface> implementation) : external_(std::move(implementation)) {}
  // A unique_ptr cannot be copied, so the implementation clones itself; an empty surface gives an
  // empty copy. The copy() methods of both final classes depend on this constructor.
  MvGeExtSurface(const MvGeExtSurface& other)
      : MvGeSurface(other), external_(other.external_ ? other.external_->copy() : nullptr) {}

  // Const, yet it gives a reference that allows changes, so const queries and modifying calls can
  // share it. The constness of a surface therefore does not extend to its implementation.
  MvIGeExtSurface& external() const;
  // Destroys the previous implementation, so references obtained from external() before the call
  // must not be used after it.
  void setExternal(std::unique_ptr<MvIGeExtSurface> implementation) { external_ = std::move(implementation); }

 private:
  std::unique_ptr<MvIGeExtSurface> external_;
};

class MvGeExternalSurface final : public MvGeExtSurface {
 public:
  MvGeExternalSurface() : MvGeExtSurface(nullptr) {}

  void set(std::unique_ptr<MvIGeExternalSurface> implementation) { setExternal(std::move(implementation)); }
  bool isNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const;

  MvGe::EntityId type() const override { return MvGe::kExternalSurface; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeExternalSurface>(*this); }
};

// A surface with the loops that bound it.
class MvGeExternalBoundedSurface final : public MvGeExtSurface {
 public:
  explicit MvGeExternalBoundedSurface(std::unique_ptr<MvIGeExternalBoundedSurface> implementation)
      : MvGeExtSurface(std::move(implementation)) {}

  void getBaseSurface(MvGeExternalSurface& base) const { bounded().getBaseSurface(base); }
  void getBaseSurface(std::unique_ptr<MvGeSurface>& base) const { bounded().getBaseSurface(base); }
  bool isExternalSurface() const { return bounded().isExternalSurface(); }
  int numContours() const { return bounded().numContours(); }
  void getContours(std::vector<MvGeCurveBoundary>& boundaries) const { bounded().getContours(boundaries); }

  MvGe::EntityId type() const override { return MvGe::kExternalBoundedSurface; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeExternalBoundedSurface>(*this); }

 private:
  // The cast holds because the constructor accepts only a bounded implementation, a clone is of
  // the same class, and this final class never calls setExternal. A new way to replace the
  // implementation must keep to that type.
  const MvIGeExternalBoundedSurface& bounded() const { return static_cast<MvIGeExternalBoundedSurface&>(external()); }
};
