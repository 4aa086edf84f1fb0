#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace kernel::edit {

// How a question asked in a child process was answered. No answer means that it crashed or ran past its time.
enum class ChildAnswer { kYes, kNo, kThrew, kNone };

// The question is asked in a child process, so it has no effect here; it is for algorithms that cannot be cancelled, or
// crash on input that nothing marks. Nothing when no process can be had, and off the main thread: a child forked beside
// busy threads may wait for ever on a lock that one of them held (a sanitizer's allocator, the unwinder's), and would
// be ended by its alarm with no answer.
std::optional<ChildAnswer> askChild(const std::function<bool()>& question, std::chrono::seconds allowed);

// Whether the work returns or throws in the time allowed, rather than crashing or running on; true where no child
// can be asked.
bool survivesRehearsal(const std::function<void()>& work, std::chrono::seconds allowed);

}  // namespace kernel::edit
