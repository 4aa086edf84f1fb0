#pragma once

#include "mv/ge/bound_block.h"
#include "mv/ge/matrix2d.h"
#include "mv/ge/matrix3d.h"

namespace MvGe {

// The host's interfaces pass these numbers, so they never change.
enum EntityId : int {
  kCircArc2d = 10,
  kCircArc3d = 11,
  kEllipArc2d = 16,
  kEllipArc3d = 17,
  kLine2d = 18,
  kLine3d = 19,
  kLinearEnt2d = 20,
  kLinearEnt3d = 21,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kPlane = 25,
  kRay2d = 26,
  kRay3d = 27,
  kSphere = 29,
  kCylinder = 30,
  kTorus = 31,
  kCone = 32,
  kNurbCurve2d = 33,
  kNurbCurve3d = 42,
  kCompositeCurve3d = 47,
  kExternalSurface = 48,
  kNurbSurface = 49,
  kExternalCurve2d = 53,
  kExternalCurve3d = 54,
  kExternalBoundedSurface = 58,
  kEllipCone = 73,
  kEllipCylinder = 74,
};

}  // namespace MvGe

class MvGeCurve2d;
class MvGeCurve3d;

// What a class that serves both the plane and space needs to know of each.
struct MvGeSpace2d {
  static constexpr int kDimension = 2;
  static constexpr MvGe::EntityId kLinearEnt = MvGe::kLinearEnt2d;
  using Point = MvGePoint2d;
  using Vector = MvGeVector2d;
  using Matrix = MvGeMatrix2d;
  using BoundBlock = MvGeBoundBlock2d;
  using Curve = MvGeCurve2d;
};

struct MvGeSpace3d {
  static constexpr int kDimension = 3;
  static constexpr MvGe::EntityId kLinearEnt = MvGe::kLinearEnt3d;
  using Point = MvGePoint3d;
  using Vector = MvGeVector3d;
  using Matrix = MvGeMatrix3d;
  using BoundBlock = MvGeBoundBlock3d;
  using Curve = MvGeCurve3d;
};

// The base of curves and surfaces.
template <class Space>
class MvGeEntity {
 public:
  virtual ~MvGeEntity() = default;

  virtual MvGe::EntityId type() const = 0;
  virtual bool isKindOf(MvGe::EntityId id) const { return id == type(); }
  // Throws MvError(eInvalidInput) when the image is not of this class, such as a stretched circle.
  virtual void transformBy(const typename Space::Matrix& matrix) = 0;

 protected:
  MvGeEntity() = default;
  MvGeEntity(const MvGeEntity&) = default;
  MvGeEntity& operator=(const MvGeEntity&) = default;
};

using MvGeEntity3d = MvGeEntity<MvGeSpace3d>;

// A place on a curve or surface, known by its parameter.
template <class Parameter>
class MvGePointOnEntity {
 public:
  const Parameter& parameter() const { return parameter_; }
  void setParameter(const Parameter& parameter) { parameter_ = parameter; }

 private:
  Parameter parameter_{};
};

class MvGePointOnCurve2d : public MvGePointOnEntity<double> {};
class MvGePointOnCurve3d : public MvGePointOnEntity<double> {};
class MvGePointOnSurface : public MvGePointOnEntity<MvGePoint2d> {};
