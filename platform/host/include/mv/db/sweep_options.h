#pragma once

#include <optional>

#include "mv/ge/matrix3d.h"

// How a profile is extruded, or swept along a path. Angles are radians.
class MvDbSweepOptions {
 public:
  enum AlignOption {
    kNoAlignment = 0,
    kAlignSweepEntityToPath = 1,
    kTranslateSweepEntityToPath = 2,
    kTranslatePathToSweepEntity = 3,
  };
  enum MiterOption { kDefaultMiter = 0, kOldMiter = 1, kNewMiter = 2, kCrimpMiter = 3, kBendMiter = 4 };

  double draftAngle() const { return draftAngle_; }
  double startDraftDist() const { return startDraftDist_; }
  double endDraftDist() const { return endDraftDist_; }
  double twistAngle() const { return twistAngle_; }
  double scaleFactor() const { return scaleFactor_; }
  double alignAngle() const { return alignAngle_; }
  AlignOption align() const { return align_; }
  MiterOption miterOption() const { return miterOption_; }
  // Whether the profile goes to the path's start rather than its end.
  bool alignStart() const { return alignStart_; }
  bool bank() const { return bank_; }
  bool checkIntersections() const { return checkIntersections_; }
  MvGePoint3d basePoint() const { return basePoint_.value_or(MvGePoint3d::kOrigin); }

  void setDraftAngle(double angle) { draftAngle_ = angle; }
  void setStartDraftDist(double distance) { startDraftDist_ = distance; }
  void setEndDraftDist(double distance) { endDraftDist_ = distance; }
  void setTwistAngle(double angle) { twistAngle_ = angle; }
  void setScaleFactor(double factor) { scaleFactor_ = factor; }
  void setAlignAngle(double angle) { alignAngle_ = angle; }
  void setAlign(AlignOption align) { align_ = align; }
  void setMiterOption(MiterOption option) { miterOption_ = option; }
  void setAlignStart(bool atStart) { alignStart_ = atStart; }
  void setBank(bool bank) { bank_ = bank; }
  void setCheckIntersections(bool check) { checkIntersections_ = check; }
  void setBasePoint(const MvGePoint3d& point) { basePoint_ = point; }
  void setSolid(bool solid) { solid_ = solid; }

  // Where a sweep found its profile and its path. The getters answer whether one was recorded.
  bool getSweepEntityTransform(MvGeMatrix3d& matrix) const { return read(sweepEntityTransform_, matrix); }
  bool getPathEntityTransform(MvGeMatrix3d& matrix) const { return read(pathEntityTransform_, matrix); }
  void setSweepEntityTransform(const MvGeMatrix3d& matrix) { sweepEntityTransform_ = matrix; }
  void setPathEntityTransform(const MvGeMatrix3d& matrix) { pathEntityTransform_ = matrix; }

  friend bool mvdbSweepOptionsIsSolid(const MvDbSweepOptions& options) { return options.solid_; }
  friend bool mvdbSweepOptionsBasePointSetFlag(const MvDbSweepOptions& options) {
    return options.basePoint_.has_value();
  }

 private:
  static bool read(const std::optional<MvGeMatrix3d>& recorded, MvGeMatrix3d& matrix) {
    if (recorded) matrix = *recorded;
    return recorded.has_value();
  }

  double draftAngle_ = 0;
  double startDraftDist_ = 0;
  double endDraftDist_ = 0;
  double twistAngle_ = 0;
  double scaleFactor_ = 1;
  double alignAngle_ = 0;
  AlignOption align_ = kNoAlignment;
  MiterOption miterOption_ = kDefaultMiter;
  bool alignStart_ = true;
  bool bank_ = false;
  bool checkIntersections_ = true;
  bool solid_ = true;
  std::optional<MvGePoint3d> basePoint_;
  std::optional<MvGeMatrix3d> sweepEntityTransform_;
  std::optional<MvGeMatrix3d> pathEntityTransform_;
};
