#pragma once

#include "mv/db/curve.h"
#include "mv/ge/arrays.h"

class MvDbPoint : public MvDbEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbPoint);

  explicit MvDbPoint(const MvGePoint3d& position = {}) : position_(position) {}

  const MvGePoint3d& position() const { return position_; }
  void setPosition(const MvGePoint3d& position) { position_ = position; }

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;

 private:
  MvGePoint3d position_;
};

class MvDbLine : public MvDbCurve {
 public:
  MVDB_DECLARE_MEMBERS(MvDbLine);

  MvDbLine() = default;
  MvDbLine(const MvGePoint3d& start, const MvGePoint3d& end) : start_(start), end_(end) {}

  const MvGePoint3d& startPoint() const { return start_; }
  const MvGePoint3d& endPoint() const { return end_; }
  // Of the plane that the line was drawn in; the line may have left it.
  const MvGeVector3d& normal() const { return normal_; }
  void setStartPoint(const MvGePoint3d& point) { start_ = point; }
  void setEndPoint(const MvGePoint3d& point) { end_ = point; }

  // Appends the point that lies on both lines; eNoIntersection when they are parallel or pass each other.
  Mvad::ErrorStatus intersectWith(const MvDbLine& other, MvGePoint3dArray& points) const;

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
  Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve) override;
  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  MvGeMatrix3d getEcs() const override { return MvGeMatrix3d::planeToWorld(normal_); }

 private:
  MvGePoint3d start_;
  MvGePoint3d end_;
  MvGeVector3d normal_ = MvGeVector3d::kZAxis;
};

// What a ray and a construction line share. The parameter is the distance from the base point.
class MvDbUnboundedLine : public MvDbCurve {
 public:
  MVRX_DECLARE_MEMBERS(MvDbUnboundedLine);

  MvDbUnboundedLine() = default;
  MvDbUnboundedLine(const MvGePoint3d& basePoint, const MvGeVector3d& direction)
      : basePoint_(basePoint), unitDir_(direction.normal()) {}

  const MvGePoint3d& basePoint() const { return basePoint_; }
  const MvGeVector3d& unitDir() const { return unitDir_; }

  Mvad::ErrorStatus reverseCurve() override { return Mvad::eNotApplicable; }
  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;

 private:
  MvGePoint3d basePoint_;
  MvGeVector3d unitDir_ = MvGeVector3d::kXAxis;
};

class MvDbRay : public MvDbUnboundedLine {
 public:
  MVDB_DECLARE_MEMBERS(MvDbRay);

  using MvDbUnboundedLine::MvDbUnboundedLine;

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
};

// A construction line: endless both ways.
class MvDbXline : public MvDbUnboundedLine {
 public:
  MVDB_DECLARE_MEMBERS(MvDbXline);

  using MvDbUnboundedLine::MvDbUnboundedLine;

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
};
