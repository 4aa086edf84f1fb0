#pragma once

#include "mv/db/host_app_services.h"
#include "mv/rx/string.h"

class outcome;

// The module's ways to the user. They show nothing when the host has no application services.
void reportMessage(MvMessage number);
void reportText(const MvString& text);

// The same, inside the host's frame for modeling errors.
void reportWrappedMessage(MvMessage number);
void reportWrappedText(const MvString& text);

// Shows the kernel's error number, framed; nothing for an outcome without an error.
void reportErrorCode(const outcome& result);
// The same, and answers whether the outcome is good.
bool succeededOrReported(const outcome& result);

// How a failed kernel call is told to the user.
enum class OutcomeReport {
  kKernelText = 0,
  kRevolution = 1,
  kSweep = 2,
  kLoft = 3,
  kErrorCode = 4,
  kOtherKernelText = 5
};

// Whether the outcome is good. With `report` a failure is shown.
bool reportAcisOutcome(const outcome& result, bool report, OutcomeReport mode);
