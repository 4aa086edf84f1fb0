#pragma once

#include "mv/db/curve.h"

// A curve that runs counter-clockwise about a centre. It keeps its kind only under maps that keep shapes.
class MvDbConic : public MvDbCurve {
 public:
  MVRX_DECLARE_MEMBERS(MvDbConic);

  const MvGePoint3d& center() const { return center_; }
  const MvGeVector3d& normal() const { return normal_; }
  void setCenter(const MvGePoint3d& center) { center_ = center; }

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;
  MvGeMatrix3d getEcs() const override { return MvGeMatrix3d::planeToWorld(normal_); }

 protected:
  // From one angle counter-clockwise to another, at most once round.
  struct AngleRange {
    double from = 0;
    double to = kTwoPi;

    double start() const;  // in [0, 2 pi)
    double sweep() const;  // in [0, 2 pi]; 0 only for equal angles
    double end() const { return start() + sweep(); }
  };

  MvGePoint3d center_;
  MvGeVector3d normal_ = MvGeVector3d::kZAxis;
};

// What circles and arcs share. Angles count from the x axis that the normal gives the plane.
class MvDbCircularCurve : public MvDbConic {
 public:
  MVRX_DECLARE_MEMBERS(MvDbCircularCurve);

  double radius() const { return radius_; }
  void setRadius(double radius) { radius_ = radius; }
  void setNormal(const MvGeVector3d& normal) { normal_ = normal.normal(); }

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;

 protected:
  void setCircle(const MvGePoint3d& center, const MvGeVector3d& normal, double radius);

  double radius_ = 1;
  AngleRange angles_;
};

class MvDbCircle : public MvDbCircularCurve {
 public:
  MVDB_DECLARE_MEMBERS(MvDbCircle);

  MvDbCircle() = default;
  MvDbCircle(const MvGePoint3d& center, const MvGeVector3d& normal, double radius);

  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve) override;
};

class MvDbArc : public MvDbCircularCurve {
 public:
  MVDB_DECLARE_MEMBERS(MvDbArc);

  MvDbArc() = default;
  MvDbArc(const MvGePoint3d& center, const MvGeVector3d& normal, double radius, double startAngle, double endAngle);

  // The start lies in [0, 2 pi) and the end the total angle beyond it.
  double startAngle() const { return angles_.start(); }
  double endAngle() const { return angles_.end(); }
  double totalAngle() const { return angles_.sweep(); }
  void setStartAngle(double angle) { angles_.from = angle; }
  void setEndAngle(double angle) { angles_.to = angle; }

  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve) override;
};

// Its angles are polar, from the major axis; its parameters are those of centre + major cos t + minor sin t.
class MvDbEllipse : public MvDbConic {
 public:
  MVDB_DECLARE_MEMBERS(MvDbEllipse);

  MvDbEllipse() = default;
  // Throws what `set` would answer.
  MvDbEllipse(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& majorAxis, double radiusRatio,
              double startAngle = 0, double endAngle = kTwoPi);

  // Answers eInvalidInput unless the ratio is positive and the major axis lies in the plane. A ratio above 1 makes
  // the other axis the major one.
  Mvad::ErrorStatus set(const MvGePoint3d& center, const MvGeVector3d& normal, const MvGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0, double endAngle = kTwoPi);
  void get(MvGePoint3d& center, MvGeVector3d& normal, MvGeVector3d& majorAxis, double& radiusRatio, double& startAngle,
           double& endAngle) const;

  // Both axes are as long as their radii.
  const MvGeVector3d& majorAxis() const { return majorAxis_; }
  MvGeVector3d minorAxis() const { return normal_.crossProduct(majorAxis_) * radiusRatio_; }
  double radiusRatio() const { return radiusRatio_; }
  double startAngle() const { return angles_.start(); }
  double endAngle() const { return angles_.end(); }

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve) override;

 private:
  MvGeVector3d majorAxis_ = MvGeVector3d::kXAxis;
  double radiusRatio_ = 1;
  AngleRange angles_;
};
