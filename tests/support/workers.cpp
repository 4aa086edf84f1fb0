/*
 * Runs the work on pool threads inside thread sessions, after registering the threads' ids as one
 * group. With a main step, one extra pool thread keeps passing that step to the main thread.
 */
#include "support/workers.h"

#include <barrier>
#include <vector>

#include "mv/db/modeler_tools.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/threads.h"

namespace {

// The pool's thread at `count`, if any, is no worker: it hands the main thread its steps, one action at a time.
void runOnPool(int count, const std::function<void(int index)>& work, const std::function<bool()>* mainStep) {
  MvRxThreadPoolService pool;
  const MvModelerToolsPtr tools = mvrxCreateService<MvModelerTools>();
  std::vector<uint32_t> ids(count);
  // Counts the workers alone; the extra thread returns without arriving, so including it would
  // leave them waiting forever.
  std::barrier all(count);
  pool.run(count + (mainStep ? 1 : 0), [&](int index) {
    if (index == count) {
      bool more = true;
      const auto step = [&] { more = (*mainStep)(); };
      while (more) {
        // The action is a plain function that cannot capture, so the closure travels through the
        // void pointer.
        mvExecuteMainThreadAction([](void* action) { (*static_cast<decltype(step)*>(action))(); },
                                  const_cast<void*>(static_cast<const void*>(&step)), true);
      }
      return;
    }
    ids[index] = mvGetCurrentThreadId();
    // The first wait ensures that every id is written before worker 0 registers them; the second
    // keeps sessions from beginning before registration is done.
    all.arrive_and_wait();
    if (index == 0) tools->registerWorkerThreads(ids);
    all.arrive_and_wait();
    tools->beginThreadSession();
    work(index);
    tools->endThreadSession();
  });
  tools->unregisterWorkerThreads(ids);
}

}  // namespace

void runOnWorkers(int count, const std::function<void(int index)>& work) { runOnPool(count, work, nullptr); }

void runOnWorkersAndMain(int count, const std::function<void(int index)>& work, const std::function<bool()>& mainStep) {
  runOnPool(count, work, &mainStep);
}
