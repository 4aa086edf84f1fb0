#pragma once

#include <span>

#include "mv/ge/matrix3d.h"

class MvGeEllipArc3d;
class MvGeNurbCurve3d;
struct MvGiShell;

// Takes the primitives of a drawing, in the coordinates of the current model transform. Arcs run counter-clockwise
// about their normal.
class MvGiGeometry {
 public:
  virtual ~MvGiGeometry() = default;

  virtual void pushModelTransform(const MvGeMatrix3d& matrix) = 0;
  virtual void popModelTransform() = 0;
  virtual MvGeMatrix3d getWorldToModelTransform() const = 0;

  virtual void circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) = 0;
  virtual void circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                           const MvGeVector3d& startVector, double sweep) = 0;
  // The angles are the ellipse's parameters. The tilt leads from the normal's `perpVector` to the major axis.
  virtual void ellipticalArc(const MvGePoint3d& center, const MvGeVector3d& normal, double majorRadius,
                             double minorRadius, double startAngle, double endAngle, double tilt) = 0;
  virtual void polyline(std::span<const MvGePoint3d> points) = 0;
  virtual void shell(const MvGiShell& shell) = 0;
};

// For what looks the same in every view, and for what is drawn for one.
class MvGiWorldGeometry : public MvGiGeometry {};
class MvGiViewportGeometry : public MvGiGeometry {};

// Either of the two, when it takes exact curves as well.
template <class Geometry>
class MvGiGeometryEx : public Geometry {
 public:
  static MvGiGeometryEx* cast(MvGiGeometry* geometry) { return dynamic_cast<MvGiGeometryEx*>(geometry); }

  virtual void nurbs(const MvGeNurbCurve3d& curve) = 0;
  virtual void ellipArc(const MvGeEllipArc3d& arc) = 0;
};
