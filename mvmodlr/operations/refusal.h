#pragma once

#include "mv/rx/status.h"
#include "runtime/messages.h"

// The answer of a check that turns its input down, with the reason shown to the user if that is asked for.
inline Mvad::ErrorStatus refuse(MvMessage message, bool show, Mvad::ErrorStatus status = Mvad::eInvalidInput) {
  if (show) reportMessage(message);
  return status;
}
