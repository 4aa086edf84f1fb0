#pragma once

#include <cstdint>

#include "mv/db/database.h"
#include "mv/rx/object.h"
#include "mv/rx/string.h"

// The numbers of the host's messages.
enum class MvMessage : int32_t {
  kModelingError = 3531,  // frames the text given as its argument
  kSweepCurveSelfIntersects = 3595,
  kProfileSelfIntersects = 3596,
  kUnusableProfile = 3597,
  kUnusableSweepCurve = 3598,
  kUnusableSection = 3599,
  kMixedOpenAndClosedSections = 3600,
  kPointNeedsClosedSections = 3601,
  kPointBetweenSections = 3602,
  kOnlyPointSections = 3603,
  kTooFewSections = 3604,
  kGuideMissesSection = 3605,
  kUnusableGuide = 3606,
  kSweepFailed = 3607,
  kSweepSelfIntersects = 3608,
  kRevolutionFailed = 3609,
  kProfileCrossesAxis = 3610,
};

// The application's side of the host. An application overrides what it wants otherwise.
class MvDbHostAppServices : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbHostAppServices);

  virtual MvString messageText(MvMessage number, const MvString& argument = {}) const;
  // Writes a line to standard error.
  virtual void showText(const MvString& text);
  // Milliseconds since some moment in the past.
  virtual uint32_t tickCount() const;

  // The drawing that the user works in; null when there is none.
  MvDbDatabase* workingDatabase() const { return workingDatabase_.get(); }
  void setWorkingDatabase(MvDbDatabase* database) { workingDatabase_ = database; }

 private:
  MvDbDatabasePtr workingDatabase_;
};

// Usually an MvDbHostAppServices; an application without a user may install something else, or null.
MvRxObject* mvdbHostApplicationServices();

// Installs services that the caller keeps alive, and answers those they replace.
MvRxObject* mvdbSetHostApplicationServices(MvRxObject* services);
