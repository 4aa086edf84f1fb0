/*
 * Defines the two contracts, one for space and one for the plane, through which the host reaches a
 * curve that it does not evaluate itself. MvGeExternalCurve owns such an object and passes its own
 * calls on to it, so answers travel back as return values or through reference arguments that the
 * caller owns. Compiled plug-ins find an operation by its position, so inserting, removing or
 * swapping one shifts those behind it. Apart from the destructors all the operations are pure,
 * which means that a plug-in must define the reserved ones too before its class can be
 * instantiated.
 */
#pragma once

// What a plug-in implements to lend the host a curve. The order of the operations is fixed; the reserved ones keep
// their places, and the host does not call them.

#include <memory>

#include "mv/ge/external_kind.h"
#include "mv/ge/line.h"
#include "mv/ge/nurb_curve.h"

// No argument has a default here. The defaults, such as the global tolerance, belong to the
// wrapper class, so whoever calls this interface directly passes each one.
class MvIGeExternalCurve3d {
 public:
  // Virtual because the host destroys the plug-in's object through a pointer to this class.
  virtual ~MvIGeExternalCurve3d() = default;

  virtual bool isLine() const = 0;
  virtual bool isRay() const = 0;
  virtual bool isLineSeg() const = 0;
  virtual bool isCircArc() const = 0;
  virtual bool isEllipArc() const = 0;
  // An implementation that overrides only one of the two isNurbCurve forms stays abstract and
  // hides the other from calls made through its own type.
  virtual bool isNurbCurve(MvGeNurbCurve3d& nurb) const = 0;
  virtual bool isNurbCurve() const = 0;
  virtual bool isDefined() const = 0;
  // Passing the unique_ptr by reference lets the implementation hand over a curve that the caller
  // then owns.
  virtual bool isNativeCurve(std::unique_ptr<MvGeCurve3d>& nativeCurve) const = 0;
  virtual MvGe::ExternalEntityKind externalCurveKind() const = 0;
  // The pointer carries no type, so kind must tell the implementation what it may cast the pointer
  // to.
  virtual MvIGeExternalCurve3d& set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) = 0;
  // A derived class's implicit assignment takes its own type and does not override this one. The
  // implementation has to write an override whose parameter is the interface.
  virtual MvIGeExternalCurve3d& operator=(const MvIGeExternalCurve3d& other) = 0;
  virtual bool isOwnerOfCurve() const = 0;
  virtual MvIGeExternalCurve3d& setToOwnCurve() = 0;
  virtual void getInterval(MvGeInterval& interval) const = 0;
  virtual bool hasStartPoint(MvGePoint3d& startPoint) const = 0;
  virtual bool hasEndPoint(MvGePoint3d& endPoint) const = 0;
  virtual MvGePoint3d evalPoint(double param, int numDeriv, MvGeVector3dArray& derivatives) const = 0;
  virtual MvGePoint3d evalPoint(double param) const = 0;
  // The params pointer can be null, which is the default in the wrapper's method of the same name,
  // so test it before storing parameters.
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps, MvGePoint3dArray& points,
                               MvDoubleArray* params) const = 0;
  virtual double paramOf(const MvGePoint3d& point, const MvGeTol& tol) const = 0;
  virtual bool setInterval(const MvGeInterval& interval) = 0;
  virtual void reservedA() = 0;
  virtual void reverseParam() = 0;
  // The caller owns the result. A unique_ptr return type cannot be narrowed in an override, so an
  // implementation returns the interface pointer even though it builds its own class.
  virtual std::unique_ptr<MvIGeExternalCurve3d> copy() const = 0;
  virtual bool reservedB() = 0;
  virtual bool isPeriodic(double& period) const = 0;
  virtual void reservedC() = 0;
  virtual void reservedD() = 0;
  // The tolerance is a plain number here and in paramAtLength, not an MvGeTol. The wrapper's
  // versions of both take no tolerance, so its callers cannot choose one.
  virtual double length(double fromParam, double toParam, double tol) const = 0;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir, double tol) const = 0;
  virtual bool area(double startParam, double endParam, double& value, const MvGeTol& tol) const = 0;
  virtual bool isPlanar(MvGePlane& plane, const MvGeTol& tol) const = 0;
  virtual bool isLinear(MvGeLine3d& line, const MvGeTol& tol) const = 0;
  virtual MvGePoint3d closestPointTo(const MvGeCurve3d& other, MvGePoint3d& pointOnOtherCurve,
                                     const MvGeTol& tol) const = 0;
  virtual MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const = 0;
  // The two results hold only a parameter each. To get coordinates, the caller evaluates the
  // respective curve there.
  virtual void getClosestPointTo(const MvGeCurve3d& other, MvGePointOnCurve3d& onThisCurve,
                                 MvGePointOnCurve3d& onOtherCurve, const MvGeTol& tol) const = 0;
  virtual void getClosestPointTo(const MvGePoint3d& point, MvGePointOnCurve3d& onCurve, const MvGeTol& tol) const = 0;
  virtual void reservedE() = 0;
  virtual void reservedF() = 0;
  virtual bool getNormalPoint(const MvGePoint3d& point, MvGePointOnCurve3d& onCurve, const MvGeTol& tol) const = 0;
  virtual MvGeBoundBlock3d boundBlock(const MvGeInterval& range) const = 0;
  virtual MvGeBoundBlock3d boundBlock() const = 0;
  virtual MvGeBoundBlock3d orthoBoundBlock(const MvGeInterval& range) const = 0;
  virtual MvGeBoundBlock3d orthoBoundBlock() const = 0;
  virtual double distanceTo(const MvGePoint3d& point, const MvGeTol& tol) const = 0;
  virtual double distanceTo(const MvGeCurve3d& other, const MvGeTol& tol) const = 0;
  virtual void* reservedG() = 0;
  virtual void* reservedH() = 0;
  // This form takes the parameter to be tested by value; the next one takes a point and has a
  // reference through which a parameter can be returned.
  virtual bool isOn(double param, const MvGeTol& tol) const = 0;
  virtual bool isOn(const MvGePoint3d& point, double& param, const MvGeTol& tol) const = 0;
  virtual void reservedI() = 0;
  virtual bool reservedJ() = 0;
  virtual bool reservedK() = 0;
  virtual void getSplitCurves(double param, std::unique_ptr<MvGeCurve3d>& piece1,
                              std::unique_ptr<MvGeCurve3d>& piece2) const = 0;
  virtual void reservedL() = 0;
  virtual void reservedM() = 0;
};

// Not a mirror of the space interface: several operations stand at other positions, the reserved
// ones fall elsewhere, and isPlanar, getNormalPoint and getSplitCurves are absent. An
// implementation must follow this list and not the order above.
class MvIGeExternalCurve2d {
 public:
  virtual ~MvIGeExternalCurve2d() = default;

  virtual bool isLine() const = 0;
  virtual bool isRay() const = 0;
  virtual bool isLineSeg() const = 0;
  virtual bool isCircArc() const = 0;
  virtual bool isEllipArc() const = 0;
  virtual bool isNurbCurve(MvGeNurbCurve2d& nurb) const = 0;
  virtual bool isNurbCurve() const = 0;
  virtual bool isDefined() const = 0;
  virtual bool isNativeCurve(std::unique_ptr<MvGeCurve2d>& nativeCurve) const = 0;
  virtual MvGe::ExternalEntityKind externalCurveKind() const = 0;
  virtual MvIGeExternalCurve2d& set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) = 0;
  virtual MvIGeExternalCurve2d& operator=(const MvIGeExternalCurve2d& other) = 0;
  virtual bool isOwnerOfCurve() const = 0;
  virtual MvIGeExternalCurve2d& setToOwnCurve() = 0;
  virtual void getInterval(MvGeInterval& interval) const = 0;
  virtual bool hasStartPoint(MvGePoint2d& startPoint) const = 0;
  virtual bool hasEndPoint(MvGePoint2d& endPoint) const = 0;
  virtual MvGePoint2d evalPoint(double param, int numDeriv, MvGeVector2dArray& derivatives) const = 0;
  virtual MvGePoint2d evalPoint(double param) const = 0;
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps, MvGePoint2dArray& points,
                               MvDoubleArray* params) const = 0;
  virtual double paramOf(const MvGePoint2d& point, const MvGeTol& tol) const = 0;
  virtual bool setInterval(const MvGeInterval& interval) = 0;
  virtual void reservedA() = 0;
  virtual std::unique_ptr<MvIGeExternalCurve2d> copy() const = 0;
  virtual bool reservedB() = 0;
  virtual void reservedC() = 0;
  virtual void reservedD() = 0;
  // Returns the interface itself, unlike the space version, so an override must have a matching
  // reference type.
  virtual MvIGeExternalCurve2d& reverseParam() = 0;
  virtual double distanceTo(const MvGePoint2d& point, const MvGeTol& tol) const = 0;
  virtual double distanceTo(const MvGeCurve2d& other, const MvGeTol& tol) const = 0;
  virtual MvGePoint2d closestPointTo(const MvGeCurve2d& other, MvGePoint2d& pointOnOtherCurve,
                                     const MvGeTol& tol) const = 0;
  virtual MvGePoint2d closestPointTo(const MvGePoint2d& point, const MvGeTol& tol) const = 0;
  virtual bool isOn(double param, const MvGeTol& tol) const = 0;
  virtual bool isOn(const MvGePoint2d& point, double& param, const MvGeTol& tol) const = 0;
  virtual bool isPeriodic(double& period) const = 0;
  virtual double length(double fromParam, double toParam, double tol) const = 0;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir, double tol) const = 0;
  virtual bool area(double startParam, double endParam, double& value, const MvGeTol& tol) const = 0;
  virtual bool isLinear(MvGeLine2d& line, const MvGeTol& tol) const = 0;
  virtual void getClosestPointTo(const MvGeCurve2d& other, MvGePointOnCurve2d& onThisCurve,
                                 MvGePointOnCurve2d& onOtherCurve, const MvGeTol& tol) const = 0;
  virtual void getClosestPointTo(const MvGePoint2d& point, MvGePointOnCurve2d& onCurve, const MvGeTol& tol) const = 0;
  virtual bool reservedE() = 0;
  virtual MvGeBoundBlock2d boundBlock(const MvGeInterval& range) const = 0;
  virtual MvGeBoundBlock2d boundBlock() const = 0;
  virtual MvGeBoundBlock2d orthoBoundBlock(const MvGeInterval& range) const = 0;
  virtual MvGeBoundBlock2d orthoBoundBlock() const = 0;
  virtual bool reservedF() = 0;
  virtual bool reservedG() = 0;
  virtual void reservedH() = 0;
  virtual void reservedI() = 0;
  virtual void reservedJ() = 0;
  virtual void reservedK() = 0;
};
