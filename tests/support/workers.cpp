#include "support/workers.h"

#include <barrier>
#include <vector>

#include "mv/db/modeler_tools.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/threads.h"

void runOnWorkers(int count, const std::function<void(int index)>& work) {
  MvRxThreadPoolService pool;
  const MvModelerToolsPtr tools = mvrxCreateService<MvModelerTools>();
  std::vector<uint32_t> ids(count);
  std::barrier all(count);
  pool.run(count, [&](int index) {
    ids[index] = mvGetCurrentThreadId();
    all.arrive_and_wait();
    if (index == 0) tools->registerWorkerThreads(ids);
    all.arrive_and_wait();
    tools->beginThreadSession();
    work(index);
    tools->endThreadSession();
  });
  tools->unregisterWorkerThreads(ids);
}
