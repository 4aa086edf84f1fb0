/*
 * Shows texts, numbered messages and kernel errors through the host's application services. The
 * functions for wrapped output put their text into the kModelingError message, and those for
 * outcomes pick what to show from the kernel's error. Each function that shows something looks the
 * services up anew.
 */
#include "runtime/messages.h"

#include <string>

#include "kernel/outcome.h"

namespace {

MvSmartPtr<MvDbHostAppServices> hostServices() { return MvDbHostAppServices::cast(mvdbHostApplicationServices()); }

}  // namespace

void reportMessage(MvMessage number) {
  if (const auto host = hostServices()) host->showText(host->messageText(number));
}

void reportText(const MvString& text) {
  if (const auto host = hostServices()) host->showText(text);
}

void reportWrappedMessage(MvMessage number) {
  // The host is needed here to turn the number into text; reportWrappedText then looks it up again
  // for the frame.
  if (const auto host = hostServices()) reportWrappedText(host->messageText(number));
}

void reportWrappedText(const MvString& text) {
  if (const auto host = hostServices()) host->showText(host->messageText(MvMessage::kModelingError, text));
}

void reportErrorCode(const outcome& result) {
  if (const error_info* error = result.get_error_info()) {
    reportWrappedText("Error Code Number is " + std::to_string(error->error_number()));
  }
}

bool succeededOrReported(const outcome& result) {
  reportErrorCode(result);
  return result.ok();
}

bool reportAcisOutcome(const outcome& result, bool report, OutcomeReport mode) {
  // With reporting off, a failure is still answered as false, but nothing is shown.
  if (result.ok() || !report) return result.ok();
  const err_mess_type number = result.error_number();
  switch (mode) {
    case OutcomeReport::kKernelText:
    case OutcomeReport::kOtherKernelText: reportWrappedText(result.get_error_info()->error_message()); break;
    case OutcomeReport::kRevolution:
      reportWrappedMessage(number == SWEEP_PROFILE_CROSSES_AXIS ? MvMessage::kProfileCrossesAxis
                                                                : MvMessage::kRevolutionFailed);
      break;
    case OutcomeReport::kSweep:
      // The general message comes first, and a self-intersection adds a second, framed one.
      reportMessage(MvMessage::kSweepFailed);
      if (number == SWEEP_SELF_INTERSECTS) reportWrappedMessage(MvMessage::kSweepSelfIntersects);
      break;
    case OutcomeReport::kLoft:
      // Other loft errors show nothing here, and the caller learns of them from the answer alone.
      if (number == SKIN_GUIDE_MISSES_SECTION) reportWrappedMessage(MvMessage::kGuideMissesSection);
      break;
    case OutcomeReport::kErrorCode: reportErrorCode(result); break;
  }
  return false;
}
