#pragma once

#include <chrono>
#include <optional>

#include <Message_ProgressIndicator.hxx>

#include "runtime/errors.h"

namespace kernel {

// Cancels an algorithm that has run astray: give it `Start()`, and call `requireMet` afterwards.
class Deadline : public Message_ProgressIndicator {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Deadline(std::chrono::seconds allowed) : Deadline(Clock::now() + allowed) {}
  explicit Deadline(Clock::time_point end) : end_(end) {}

  Standard_Boolean UserBreak() override { return broken_ = Clock::now() > end_; }
  void Show(const Message_ProgressScope&, Standard_Boolean) override {}

  void requireMet() const { require(!broken_, API_TIMED_OUT, "the operation took too long"); }

 private:
  Clock::time_point end_;
  bool broken_ = false;
};

// The time that one operation of the calling thread may take, shared by every algorithm that it runs and every retry:
// once it has passed, the operation ends. Scopes nest; the outermost one sets the end.
class OperationTime {
 public:
  OperationTime();
  ~OperationTime();
  OperationTime(const OperationTime&) = delete;
  OperationTime& operator=(const OperationTime&) = delete;

  // The end for an algorithm that starts now, under the operation under way or as one of its own.
  static Deadline::Clock::time_point startRun();
  // Fails as timed out once the operation under way has run out of time; outside an operation it never does. The steps
  // between algorithms that can take long call it, so that nothing more is begun.
  static void requireLeft();
  // The calling thread's allowance for one operation.
  static std::chrono::seconds& allowed();
  // How many algorithms the calling thread has started under a deadline.
  static int& runs();
  // For tests: how many more steps of the calling thread, algorithms started or looks at the time within an operation,
  // are in time. At the next one the operation under way runs out of time, whatever the clock says; later operations
  // have their allowance again. No limit when empty.
  static std::optional<int>& stepsInTime();

 private:
  bool isOutermost_;
};

// Gives up at once where an attempt that was tried on its own ran out of time.
inline void requireInTime(const outcome& attempt) {
  if (attempt.error_number() == API_TIMED_OUT) check_outcome(attempt);
}

}  // namespace kernel
