#pragma once

#include <string_view>

#include "kernel/options.h"

// Sets a kernel option of the calling thread for the length of a scope; nothing when the kernel has no such option.
class OptionScope {
 public:
  OptionScope(std::string_view name, int value) : option_(find_option(name)) {
    if (option_) option_->push(value);
  }
  OptionScope(const OptionScope&) = delete;
  OptionScope& operator=(const OptionScope&) = delete;
  ~OptionScope() {
    if (option_) option_->pop();
  }

 private:
  option_header* option_;
};
