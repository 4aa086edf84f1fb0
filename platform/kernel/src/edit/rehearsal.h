#pragma once

#include <chrono>
#include <functional>

namespace kernel::edit {

// glibc makes its allocator whole again in a child that forks beside busy threads; the sanitizers' allocators are left
// locked by whichever sibling held them, and the child would wait until its alarm.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KERNEL_SANITIZED_BUILD
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KERNEL_SANITIZED_BUILD
#endif
#endif
#ifdef KERNEL_SANITIZED_BUILD
constexpr bool kRehearsesOffTheMainThread = false;
#else
constexpr bool kRehearsesOffTheMainThread = true;
#endif
#undef KERNEL_SANITIZED_BUILD

// Whether the work returns or throws in the time allowed, rather than crashing or running on. It is tried in a child
// process, so it has no effect here. This is for algorithms that cannot be cancelled, or crash on input that nothing
// marks. True when no process can be had, and when it is not rehearsed off the main thread. A child that waits for a
// lock that a sibling held is ended by the alarm like work that runs on.
bool survivesRehearsal(const std::function<void()>& work, std::chrono::seconds allowed);

}  // namespace kernel::edit
