#include "shape/deadline.h"

namespace kernel {

DeadlineScope::DeadlineScope(Clock::duration allowed)
    : end_(std::min(Clock::now() + allowed, end())), outer_(innermost()) {
  innermost() = this;
}

DeadlineScope::~DeadlineScope() { innermost() = outer_; }

DeadlineScope*& DeadlineScope::innermost() {
  thread_local DeadlineScope* scope = nullptr;
  return scope;
}

Clock::time_point DeadlineScope::end() { return innermost() ? innermost()->end_ : Clock::time_point::max(); }

void Deadline::requireMet() const {
  if (broken_) {
    for (DeadlineScope* scope = DeadlineScope::innermost(); scope; scope = scope->outer_) ++scope->stopped_;
  }
  require(!broken_, API_TIMED_OUT, "the operation took too long");
}

bool isTimedOut(const outcome& result) { return result.error_number() == API_TIMED_OUT; }

}  // namespace kernel
