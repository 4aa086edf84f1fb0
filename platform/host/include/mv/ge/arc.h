#pragma once

#include "mv/ge/curve.h"

// What circular and elliptical arcs share: the point at t is center + cos t * major + sin t * minor.
// The angles are values of t, which on an ellipse is not the polar angle.
template <class Space>
class MvGeConicArc : public Space::Curve {
 public:
  using Point = typename Space::Point;
  using Vector = typename Space::Vector;
  using Evaluation = typename Space::Curve::Evaluation;

  const Point& center() const { return center_; }
  // The axes are of unit length.
  const Vector& majorAxis() const { return majorAxis_; }
  const Vector& minorAxis() const { return minorAxis_; }
  double majorRadius() const { return majorRadius_; }
  double minorRadius() const { return minorRadius_; }
  double startAng() const { return start_; }
  double endAng() const { return end_; }
  bool isCircular(const MvGeTol& tol = MvGeContext::gTol) const {
    return std::abs(majorRadius_ - minorRadius_) <= tol.equalPoint();
  }

  // The end is moved by whole turns until it lies after the start; the sweep is a full turn at most.
  void setAngles(double start, double end);

  // The axes become those of the image, so a map that stretches moves the angles too.
  void transformBy(const typename Space::Matrix& matrix) override;
  Evaluation evaluate(double param) const override;
  MvGeInterval interval() const override { return {start_, end_}; }
  bool setInterval(const MvGeInterval& interval) override;
  // Turns the minor axis, and with it the normal, round.
  void reverseParam() override;
  std::vector<double> breakParams(double from, double to) const override;
  bool isPeriodic(double& period) const override;

 protected:
  MvGeConicArc(const Point& center, const Vector& majorAxis, const Vector& minorAxis, double majorRadius,
               double minorRadius, double start, double end);

  double findClosestParam(const Point& point) const override;

 private:
  Point center_;
  Vector majorAxis_;
  Vector minorAxis_;
  double majorRadius_;
  double minorRadius_;
  double start_ = 0;
  double end_ = kTwoPi;
};

extern template class MvGeConicArc<MvGeSpace2d>;
extern template class MvGeConicArc<MvGeSpace3d>;

class MvGeConicArc3d : public MvGeConicArc<MvGeSpace3d> {
 public:
  MvGeVector3d normal() const { return majorAxis().crossProduct(minorAxis()).normal(); }
  bool isPlanar(MvGePlane& plane, const MvGeTol& tol = MvGeContext::gTol) const override;

 protected:
  using MvGeConicArc::MvGeConicArc;
};

class MvGeCircArc3d final : public MvGeConicArc3d {
 public:
  MvGeCircArc3d() : MvGeCircArc3d({}, MvGeVector3d::kZAxis, 1) {}
  // A full circle that starts on the x axis which the arbitrary-axis rule gives its plane.
  MvGeCircArc3d(const MvGePoint3d& center, const MvGeVector3d& normal, double radius)
      : MvGeCircArc3d(center, normal, normal.perpVector(), radius) {}
  MvGeCircArc3d(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& refVec, double radius,
                double startAngle = 0, double endAngle = kTwoPi);

  void set(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& refVec, double radius,
           double startAngle, double endAngle) {
    *this = {center, normal, refVec, radius, startAngle, endAngle};
  }
  double radius() const { return majorRadius(); }
  const MvGeVector3d& refVec() const { return majorAxis(); }

  MvGe::EntityId type() const override { return MvGe::kCircArc3d; }
  std::unique_ptr<MvGeCurve3d> copy() const override { return std::make_unique<MvGeCircArc3d>(*this); }
};

class MvGeEllipArc3d final : public MvGeConicArc3d {
 public:
  MvGeEllipArc3d() : MvGeEllipArc3d(MvGeCircArc3d()) {}
  explicit MvGeEllipArc3d(const MvGeConicArc3d& arc) : MvGeConicArc3d(arc) {}
  // Only the directions of the axes count.
  MvGeEllipArc3d(const MvGePoint3d& center, const MvGeVector3d& majorAxis, const MvGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle = 0, double endAngle = kTwoPi)
      : MvGeConicArc3d(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle) {}

  void set(const MvGePoint3d& center, const MvGeVector3d& majorAxis, const MvGeVector3d& minorAxis, double majorRadius,
           double minorRadius, double startAngle = 0, double endAngle = kTwoPi) {
    *this = {center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle};
  }

  MvGe::EntityId type() const override { return MvGe::kEllipArc3d; }
  std::unique_ptr<MvGeCurve3d> copy() const override { return std::make_unique<MvGeEllipArc3d>(*this); }
};

class MvGeCircArc2d final : public MvGeConicArc<MvGeSpace2d> {
 public:
  MvGeCircArc2d(const MvGePoint2d& center, double radius)
      : MvGeConicArc(center, {1, 0}, {0, 1}, radius, radius, 0, kTwoPi) {}
  // The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. It must not be 0.
  MvGeCircArc2d(const MvGePoint2d& start, const MvGePoint2d& end, double bulge);

  double radius() const { return majorRadius(); }

  MvGe::EntityId type() const override { return MvGe::kCircArc2d; }
  std::unique_ptr<MvGeCurve2d> copy() const override { return std::make_unique<MvGeCircArc2d>(*this); }
};

class MvGeEllipArc2d final : public MvGeConicArc<MvGeSpace2d> {
 public:
  MvGeEllipArc2d(const MvGePoint2d& center, const MvGeVector2d& majorAxis, const MvGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle = 0, double endAngle = kTwoPi)
      : MvGeConicArc(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle) {}

  MvGe::EntityId type() const override { return MvGe::kEllipArc2d; }
  std::unique_ptr<MvGeCurve2d> copy() const override { return std::make_unique<MvGeEllipArc2d>(*this); }
};
