#pragma once

#include <chrono>

#include <Message_ProgressIndicator.hxx>

#include "runtime/errors.h"

namespace kernel {

using Clock = std::chrono::steady_clock;

// The time by which a whole kernel call must end. The algorithms that it runs share what is left, so that a call that
// tries again does not wait as long again. Scopes nest on a thread, and the nearest end holds.
class DeadlineScope {
 public:
  explicit DeadlineScope(Clock::duration allowed);
  ~DeadlineScope();
  DeadlineScope(const DeadlineScope&) = delete;
  DeadlineScope& operator=(const DeadlineScope&) = delete;

  // The end that the innermost scope of this thread sets; the far future outside every scope.
  static Clock::time_point end();
  // How many algorithms were stopped under this scope.
  int stopped() const { return stopped_; }

 private:
  friend class Deadline;
  static DeadlineScope*& innermost();

  Clock::time_point end_;
  DeadlineScope* outer_;
  int stopped_ = 0;
};

// Cancels an algorithm that has run astray: give it `Start()`, and call `requireMet` afterwards. It ends with the
// scope that it runs under, if that ends first.
class Deadline : public Message_ProgressIndicator {
 public:
  explicit Deadline(Clock::duration allowed) : end_(std::min(Clock::now() + allowed, DeadlineScope::end())) {}

  Standard_Boolean UserBreak() override { return broken_ = Clock::now() > end_; }
  void Show(const Message_ProgressScope&, Standard_Boolean) override {}

  void requireMet() const;

 private:
  Clock::time_point end_;
  bool broken_ = false;
};

// Whether the outcome is that of a deadline, which ends the whole operation.
bool isTimedOut(const outcome& result);

}  // namespace kernel
