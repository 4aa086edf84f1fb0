#pragma once

#include <chrono>

#include <Message_ProgressIndicator.hxx>

#include "runtime/errors.h"

namespace kernel {

// Cancels an algorithm that has run astray: give it `Start()`, and call `requireMet` afterwards.
class Deadline : public Message_ProgressIndicator {
 public:
  explicit Deadline(std::chrono::seconds allowed) : end_(std::chrono::steady_clock::now() + allowed) {}

  Standard_Boolean UserBreak() override { return broken_ = std::chrono::steady_clock::now() > end_; }
  void Show(const Message_ProgressScope&, Standard_Boolean) override {}

  void requireMet() const { require(!broken_, API_TIMED_OUT, "the operation took too long"); }

 private:
  std::chrono::steady_clock::time_point end_;
  bool broken_ = false;
};

}  // namespace kernel
