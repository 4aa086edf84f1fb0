/*
 * Collects the settings of a loft in one plain value. Each setter stores its argument without a
 * check and leaves the other settings alone, so any combination can be held, and code that reads
 * the options has to cope with it.
 */
#pragma once

#include "mv/ge/constants.h"

// How cross sections are lofted.
class MvDbLoftOptions {
 public:
  // The sections that the surface leaves at a right angle.
  enum NormalOption {
    // These are separate choices, not bits to combine: kEndsNormal equals 1 + 2, but
    // kUseDraftAngles is 5, which would also pass a bit test for kFirstNormal. Compare with ==.
    kNoNormal = 0,
    kFirstNormal = 1,
    kLastNormal = 2,
    kEndsNormal = 3,
    kAllNormal = 4,
    kUseDraftAngles = 5,
  };

  // In radians from the plane of the first and of the last section.
  double draftStart() const { return draftStart_; }
  double draftEnd() const { return draftEnd_; }
  double draftStartMag() const { return draftStartMag_; }
  double draftEndMag() const { return draftEndMag_; }
  NormalOption normal() const { return normal_; }
  bool arcLengthParam() const { return arcLengthParam_; }
  bool noTwist() const { return noTwist_; }
  bool alignDirection() const { return alignDirection_; }
  bool simplify() const { return simplify_; }
  bool closed() const { return closed_; }
  bool periodic() const { return periodic_; }
  bool ruled() const { return ruled_; }
  bool virtualGuide() const { return virtualGuide_; }

  // Takes radians without conversion, and does not select kUseDraftAngles; that takes a call to
  // setNormal.
  void setDraftStart(double angle) { draftStart_ = angle; }
  void setDraftEnd(double angle) { draftEnd_ = angle; }
  void setDraftStartMag(double magnitude) { draftStartMag_ = magnitude; }
  void setDraftEndMag(double magnitude) { draftEndMag_ = magnitude; }
  void setNormal(NormalOption option) { normal_ = option; }
  void setArcLengthParam(bool on) { arcLengthParam_ = on; }
  void setNoTwist(bool on) { noTwist_ = on; }
  void setAlignDirection(bool on) { alignDirection_ = on; }
  void setSimplify(bool on) { simplify_ = on; }
  void setClosed(bool on) { closed_ = on; }
  void setPeriodic(bool on) { periodic_ = on; }
  void setRuled(bool on) { ruled_ = on; }
  void setVirtualGuide(bool on) { virtualGuide_ = on; }

 private:
  // A quarter turn from the section's plane, so by default the angle is square to it.
  double draftStart_ = kHalfPi;
  double draftEnd_ = kHalfPi;
  double draftStartMag_ = 0;
  double draftEndMag_ = 0;
  NormalOption normal_ = kNoNormal;
  bool arcLengthParam_ = false;
  bool noTwist_ = true;
  bool alignDirection_ = true;
  bool simplify_ = true;
  bool closed_ = false;
  // On by default although closed_ is off; neither setter changes the other.
  bool periodic_ = true;
  bool ruled_ = false;
  bool virtualGuide_ = false;
};
