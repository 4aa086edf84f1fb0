/*
 * Runs numbered tasks on worker threads and hands actions meant for the main thread back to it
 * through one queue. A worker posts an action and may block on its future, while the thread inside
 * run or mvRunMainThreadActions takes actions off in order and executes them. The main thread is
 * whichever one initialises the globals here.
 */
#include "mv/rx/threads.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

namespace {

class MainThreadQueue {
 public:
  std::future<void> post(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    changed_.notify_one();
    // The future is taken while the lock is held, since runNext may move the task away straight
    // after. Notifying earlier loses nothing, as a woken waiter needs this mutex first.
    return actions_.emplace_back(std::move(action)).get_future();
  }

  void runNext() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !actions_.empty(); });
    std::packaged_task<void()> action = std::move(actions_.front());
    actions_.pop_front();
    // The action runs unlocked because it may post in turn, and the mutex is not recursive.
    lock.unlock();
    action();
  }

  bool isEmpty() {
    const std::lock_guard lock(mutex_);
    return actions_.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::packaged_task<void()>> actions_;
};

MainThreadQueue queue;
const uint32_t mainThreadId = mvGetCurrentThreadId();

bool onMainThread() { return mvGetCurrentThreadId() == mainThreadId; }

}  // namespace

uint32_t mvGetCurrentThreadId() {
  static std::atomic<uint32_t> lastId = 0;
  thread_local const uint32_t id = ++lastId;
  return id;
}

void mvExecuteMainThreadAction(MvMainThreadAction action, void* argument, bool wait) {
  if (onMainThread()) return action(argument);
  std::future<void> done = queue.post([=] { action(argument); });
  // Without the wait, the argument must stay valid until the action has run, and an exception from
  // it is dropped with the future.
  if (wait) done.get();
}

void mvRunMainThreadActions() {
  while (!queue.isEmpty()) queue.runNext();
}

MvRxThreadPoolService::MvRxThreadPoolService() { mvThreadsCounter().pool_ = this; }

MvRxThreadPoolService::~MvRxThreadPoolService() { mvThreadsCounter().pool_ = nullptr; }

bool MvRxThreadPoolService::isMainThread() const { return onMainThread(); }

void MvRxThreadPoolService::run(int count, const std::function<void(int index)>& task) {
  std::atomic<int>& running = mvThreadsCounter().workers_;
  std::vector<std::future<void>> workers;
  for (int index = 0; index < count; ++index) {
    ++running;
    workers.push_back(std::async(std::launch::async, [&, index] {
      // Holds back an exception from the task so that the sign-off is still posted; otherwise the
      // count would stay above 0 and run would wait forever.
      std::packaged_task<void(int)> work(task);
      work(index);
      // A worker signs off through the queue, so that all it has posted runs first.
      queue.post([&] { --running; });
      work.get_future().get();
    }));
  }
  while (running > 0) queue.runNext();
  for (std::future<void>& worker : workers) worker.get();
}

ThreadsCounter::MainThreadFunc ThreadsCounter::getMainThreadFunc() const {
  return [](MvMainThreadAction action, void* argument) { mvExecuteMainThreadAction(action, argument, false); };
}

ThreadsCounter& mvThreadsCounter() {
  static ThreadsCounter counter;
  return counter;
}
