/*
 * Describes a flat fill as a plane, a pattern and boundary loops drawn in that plane's own
 * coordinates. The public methods of the hatch let callers read the loops but not add any; new
 * ones go through MvDbHatchService, which is a friend for that purpose.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mv/db/entity.h"
#include "mv/db/hatch_pattern.h"
#include "mv/ge/curve.h"
#include "mv/rx/services.h"

// A pattern that fills the area inside some loops of a plane.
class MvDbHatch : public MvDbEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbHatch);

  enum LoopType : uint32_t { kDefaultLoop = 0, kExternalLoop = 1 };

  // The curves are in the coordinates of the hatch's plane.
  struct Loop {
    LoopType type = kDefaultLoop;
    // Copies of a loop share these curves, which are const, so a changed boundary needs a new
    // curve in place of the old one.
    std::vector<std::shared_ptr<const MvGeCurve2d>> curves;
  };

  const MvGeVector3d& normal() const { return normal_; }
  double elevation() const { return elevation_; }
  // Stores a unit vector and leaves the loops' plane coordinates as they are, so the same loops
  // then lie in another plane.
  void setNormal(const MvGeVector3d& normal) { normal_ = normal.normal(); }
  void setElevation(double elevation) { elevation_ = elevation; }

  const MvDbHatchPattern& pattern() const { return pattern_; }
  bool isSolidFill() const;
  void setPattern(MvDbHatchPattern::Type type, const MvString& name);
  void setPatternAngle(double angle) { pattern_.angle = angle; }
  // Stored whatever the pattern type is, though only named patterns have a scale.
  void setPatternScale(double scale) { pattern_.scale = scale; }
  void setPatternSpace(double spacing) { pattern_.spacing = spacing; }

  const std::vector<Loop>& loops() const { return loops_; }

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;
  // Built from the normal alone, so the elevation is not part of this map.
  MvGeMatrix3d getEcs() const override { return MvGeMatrix3d::planeToWorld(normal_); }

 private:
  friend class MvDbHatchService;

  MvGeVector3d normal_ = MvGeVector3d::kZAxis;
  double elevation_ = 0;
  MvDbHatchPattern pattern_;
  std::vector<Loop> loops_;
};

using MvDbHatchPtr = MvSmartPtr<MvDbHatch>;

class MvDbHatchService : public MvRxService {
 public:
  static constexpr int kServiceNumber = 5;

  // A loop without curves, or with a null one, answers eInvalidInput.
  Mvad::ErrorStatus appendHatchLoop(MvDbHatch* hatch, MvDbHatch::LoopType type, MvGeCurve2dPtrArray curves) const;
};
