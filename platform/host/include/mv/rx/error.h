#pragma once

#include <exception>

#include "mv/rx/status.h"

// A short English description of a status.
const char* mvStatusText(Mvad::ErrorStatus status);

// A status that travels as an exception.
class MvError : public std::exception {
 public:
  explicit MvError(Mvad::ErrorStatus status) : status_(status) {}

  Mvad::ErrorStatus code() const { return status_; }
  const char* what() const noexcept override;

 private:
  Mvad::ErrorStatus status_;
};

inline void throwOnFailure(Mvad::ErrorStatus status) {
  if (status != Mvad::eOk) throw MvError(status);
}

class MvError_InvalidIndex : public MvError {
 public:
  MvError_InvalidIndex() : MvError(Mvad::eInvalidIndex) {}
};

class MvError_NotThatKindOfClass : public MvError {
 public:
  MvError_NotThatKindOfClass() : MvError(Mvad::eWrongObjectType) {}
};

// Ends the process over a fault that no caller can handle.
[[noreturn]] void mvrx_abort(const char* reason);
