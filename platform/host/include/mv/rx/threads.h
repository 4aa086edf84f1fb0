#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Never 0, and never the id of a thread that has ended.
uint32_t mvGetCurrentThreadId();

using MvMainThreadAction = void (*)(void* argument);

// Runs the action on the main thread, the one that started the host: at once when called there, else when that thread
// next serves its queue. What the action throws reaches a caller that waits.
void mvExecuteMainThreadAction(MvMainThreadAction action, void* argument, bool wait);

// Serves the queue until it is empty. Only the main thread calls it.
void mvRunMainThreadActions();

// The host has a thread-pool service while an object of this class lives.
class MvRxThreadPoolService {
 public:
  MvRxThreadPoolService();
  MvRxThreadPoolService(const MvRxThreadPoolService&) = delete;
  MvRxThreadPoolService& operator=(const MvRxThreadPoolService&) = delete;
  ~MvRxThreadPoolService();

  bool isMainThread() const;

  // Runs task(0) to task(count - 1), each on a thread of its own, while the calling main thread serves its queue.
  void run(int count, const std::function<void(int index)>& task);
};

class ThreadsCounter {
 public:
  using MainThreadFunc = void (*)(MvMainThreadAction action, void* argument);

  // True while worker threads are running.
  explicit operator bool() const { return workers_ > 0; }
  // The function that hands an action to the main thread without waiting for it.
  MainThreadFunc getMainThreadFunc() const;
  // Null when the host has none.
  MvRxThreadPoolService* getThreadPoolService() const { return pool_; }

 private:
  friend class MvRxThreadPoolService;

  std::atomic<int> workers_ = 0;
  std::atomic<MvRxThreadPoolService*> pool_ = nullptr;
};

ThreadsCounter& mvThreadsCounter();
