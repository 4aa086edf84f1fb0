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
