#pragma once

#include "mv/ge/surface.h"

// A surface swept by a profile around an axis: u runs along the profile, and v is the angle around the axis, from the
// reference axis. The normal points outward. A negative cosine, sphere radius or tube radius reverses it.
class MvGeRevolvedSurface : public MvGeSurface {
 public:
  const MvGePoint3d& origin() const { return origin_; }
  const MvGeVector3d& axisOfSymmetry() const { return axis_; }
  const MvGeVector3d& refAxis() const { return refAxis_; }
  // Makes v run the other way round the axis. The normal stays.
  void reverseV() { sideAxis_ = -sideAxis_; }

  void transformBy(const MvGeMatrix3d& matrix) override;
  Evaluation evaluate(const MvGePoint2d& param) const override;
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const override;
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;

 protected:
  // Distance from the axis (x) and height along it (y), and their derivatives, in units of size().
  struct ProfilePoint {
    MvGePoint2d point;
    MvGeVector2d tangent;
    bool outsideOnRight = true;
  };

  // `ratio` flattens the circles around the axis into ellipses.
  MvGeRevolvedSurface(const MvGePoint3d& origin, const MvGeVector3d& axis, const MvGeVector3d& refAxis, double size,
                      double ratio, const MvGeInterval& uRange, const MvGeInterval& vRange);

  virtual ProfilePoint profileAt(double u) const = 0;
  // The u nearest to a point in the half plane of a profile whose distances from the axis are scaled by `width`.
  virtual double nearestU(const MvGePoint2d& point, double width) const = 0;

  double size() const { return size_; }
  double ratio() const { return ratio_; }
  const MvGeInterval& uRange() const { return uRange_; }
  void setURange(const MvGeInterval& range) { uRange_ = range; }

 private:
  MvGeVector3d radialAt(double v) const;

  MvGePoint3d origin_;
  MvGeVector3d axis_;
  MvGeVector3d refAxis_;
  MvGeVector3d sideAxis_;
  double size_;
  double ratio_;
  MvGeInterval uRange_;
  MvGeInterval vRange_;
};

// Cylinders and cones. A cone widens along its axis when sine and cosine of its half angle have one sign. At first u
// counts major radii of the base along the generator through the reference axis, away from the apex.
class MvGeConicSurface : public MvGeRevolvedSurface {
 public:
  double majorRadius() const { return size(); }
  double minorRadius() const { return size() * ratio(); }
  double halfAngle() const { return std::atan(sine_ / cosine_); }

  // Heights are distances from the base along the axis.
  double heightAt(double u) const { return u * uScale_ * size() * cosine_; }
  MvGeInterval height() const;
  // Takes the bounds in either order.
  void setHeight(const MvGeInterval& height);
  // Gives u another unit or direction. The shape stays.
  void setHeightPerU(double heightPerU);

 protected:
  MvGeConicSurface(double cosine, double sine, const MvGePoint3d& origin, double minorRadius, double majorRadius,
                   const MvGeVector3d& axis, const MvGeVector3d& majorAxis, const MvGeInterval& height,
                   double startAngle, double endAngle);

  ProfilePoint profileAt(double u) const override;
  double nearestU(const MvGePoint2d& point, double width) const override;

 private:
  double cosine_;
  double sine_;
  double uScale_ = 1;
};

class MvGeCylinder final : public MvGeConicSurface {
 public:
  MvGeCylinder(double radius, const MvGePoint3d& origin, const MvGeVector3d& axis, const MvGeVector3d& refAxis,
               const MvGeInterval& height, double startAngle, double endAngle)
      : MvGeConicSurface(1, 0, origin, radius, radius, axis, refAxis, height, startAngle, endAngle) {}

  double radius() const { return majorRadius(); }

  MvGe::EntityId type() const override { return MvGe::kCylinder; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeCylinder>(*this); }
};

class MvGeEllipCylinder final : public MvGeConicSurface {
 public:
  MvGeEllipCylinder(double minorRadius, double majorRadius, const MvGePoint3d& origin, const MvGeVector3d& axis,
                    const MvGeVector3d& majorAxis, const MvGeInterval& height, double startAngle, double endAngle)
      : MvGeConicSurface(1, 0, origin, minorRadius, majorRadius, axis, majorAxis, height, startAngle, endAngle) {}

  MvGe::EntityId type() const override { return MvGe::kEllipCylinder; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeEllipCylinder>(*this); }
};

class MvGeCone final : public MvGeConicSurface {
 public:
  MvGeCone(double cosine, double sine, const MvGePoint3d& baseOrigin, double baseRadius, const MvGeVector3d& axis,
           const MvGeVector3d& refAxis, const MvGeInterval& height, double startAngle, double endAngle)
      : MvGeConicSurface(cosine, sine, baseOrigin, baseRadius, baseRadius, axis, refAxis, height, startAngle,
                         endAngle) {}

  double baseRadius() const { return majorRadius(); }

  MvGe::EntityId type() const override { return MvGe::kCone; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeCone>(*this); }
};

class MvGeEllipCone final : public MvGeConicSurface {
 public:
  MvGeEllipCone(double cosine, double sine, const MvGePoint3d& origin, double minorRadius, double majorRadius,
                const MvGeVector3d& axis, const MvGeVector3d& majorAxis, const MvGeInterval& height, double startAngle,
                double endAngle)
      : MvGeConicSurface(cosine, sine, origin, minorRadius, majorRadius, axis, majorAxis, height, startAngle,
                         endAngle) {}

  MvGe::EntityId type() const override { return MvGe::kEllipCone; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeEllipCone>(*this); }
};

// u is the latitude.
class MvGeSphere final : public MvGeRevolvedSurface {
 public:
  MvGeSphere(double radius, const MvGePoint3d& center, const MvGeVector3d& northAxis, const MvGeVector3d& refAxis,
             double startAngleU, double endAngleU, double startAngleV, double endAngleV);

  double radius() const { return size(); }
  const MvGePoint3d& center() const { return origin(); }

  MvGe::EntityId type() const override { return MvGe::kSphere; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeSphere>(*this); }

 protected:
  ProfilePoint profileAt(double u) const override;
  double nearestU(const MvGePoint2d& point, double width) const override;
};

// u goes around the tube, from its outermost circle.
class MvGeTorus final : public MvGeRevolvedSurface {
 public:
  MvGeTorus(double majorRadius, double minorRadius, const MvGePoint3d& origin, const MvGeVector3d& axis,
            const MvGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV, double endAngleV);

  double majorRadius() const { return tubeOffset_ * size(); }
  double minorRadius() const { return size(); }
  const MvGePoint3d& center() const { return origin(); }

  MvGe::EntityId type() const override { return MvGe::kTorus; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeTorus>(*this); }

 protected:
  ProfilePoint profileAt(double u) const override;
  double nearestU(const MvGePoint2d& point, double width) const override;

 private:
  double tubeOffset_;  // the major radius, in minor radii
};
