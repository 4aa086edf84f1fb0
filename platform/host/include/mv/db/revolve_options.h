#pragma once

// How a profile is revolved. Angles are radians.
class MvDbRevolveOptions {
 public:
  double draftAngle() const { return draftAngle_; }
  double twistAngle() const { return twistAngle_; }
  // Whether the ends of an open profile are joined to the axis.
  bool closeToAxis() const { return closeToAxis_; }

  void setDraftAngle(double angle) { draftAngle_ = angle; }
  void setTwistAngle(double angle) { twistAngle_ = angle; }
  void setCloseToAxis(bool close) { closeToAxis_ = close; }

 private:
  double draftAngle_ = 0;
  double twistAngle_ = 0;
  bool closeToAxis_ = false;
};
