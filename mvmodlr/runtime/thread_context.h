#pragma once

#include <atomic>
#include <cstdint>
#include <span>

// Gives the calling thread its kernel context when it should have one and has none yet. Operations that reach the
// kernel call it first.
void kvEnsureThreadContext();

// Both run on the host's main thread when it has a thread pool, and return when they are done. Unregistering merges
// what the threads recorded into the default history, and then deletes the deferred entities.
void kvRegisterWorkerThreads(std::span<const uint32_t> threadIds);
void kvUnregisterWorkerThreads(std::span<const uint32_t> threadIds);

// Start and stop the kernel on the calling thread; false when it is not registered. Doing either twice is doing it
// once. A failed stop throws eModelingFailure.
bool kvEnterWorkerThread();
bool kvLeaveWorkerThread();

// Leaves the calling thread and forgets every registered one, without merging.
void kvShutdownThreadContexts();

// Runs the callback in the context that the calling thread shares with its batch, or directly when it shares none.
void kvRunInSharedContext(void (*callback)(void*), void* argument);

// False on a thread without the kernel while registered threads have yet to enter.
bool kvIsThreadSafeNow();

// The number of registered threads that have never entered.
extern std::atomic<int32_t> pendingThreadCount;
