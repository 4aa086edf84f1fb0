/*
 * Tests how worker threads join the kernel, work in it and leave. A thread's id is registered
 * first, the thread then enters and ends its session, and unregistration hands what it recorded to
 * the main history. runBatch does the registering and unregistering around the work of a test, and
 * some tests skip or repeat steps on purpose. The registry, the count of pending threads and the
 * main history are shared by all tests.
 */
#include "mv/rx/threads.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "counted_entity.h"
#include "kernel/history.h"
#include "kernel/refinement.h"
#include "kernel/runtime.h"
#include "kernel/tolerance.h"
#include "mv/db/modeler_tools.h"
#include "mv/rx/dictionary.h"
#include "runtime/api_block.h"
#include "runtime/deferred_entities.h"
#include "runtime/resabs_scope.h"
#include "runtime/thread_context.h"
#include "runtime/thread_registry.h"
#include "support/running_module.h"

namespace {

constexpr int kWorkers = 8;

// Each entered thread has a default refinement of its own, so this also tells whose context is
// current.
refinement_ptr defaultRefinement() {
  refinement_ptr refinement;
  api_get_default_refinement(refinement);
  return refinement;
}

class WorkerThreads : public testing::Test {
 protected:
  // Threads that are registered but have not entered count as pending. The count is global, so a
  // leftover would spoil the next test.
  void TearDown() override { EXPECT_EQ(pendingThreadCount, 0); }

  // The first worker registers and unregisters all of them, which takes both calls through the main thread's queue.
  void runBatch(int count, const std::function<void(int)>& work) {
    std::vector<uint32_t> ids(count);
    // The threads meet here three times: when all ids are written, when they are registered, and
    // when all work is done. So nobody works unregistered or is unregistered while working. Each
    // index needs a thread of its own at the same time, or the barrier would never fill.
    std::barrier all(count);
    pool.run(count, [&](int index) {
      ids[index] = mvGetCurrentThreadId();
      all.arrive_and_wait();
      if (index == 0) tools->registerWorkerThreads(ids);
      all.arrive_and_wait();
      work(index);
      all.arrive_and_wait();
      if (index == 0) tools->unregisterWorkerThreads(ids);
    });
    for (const uint32_t id : ids) EXPECT_FALSE(KvAcisThreadRegistry::instance().find(id));
  }

  MvRxThreadPoolService pool;
  MvModelerToolsPtr tools = mvrxCreateService<MvModelerTools>();
  std::atomic<int> living = 0;
};

TEST_F(WorkerThreads, EightEnterWorkAndLeaveAgainAndAgain) {
  for (int round = 0; round < 20; ++round) {
    const int64_t before = get_default_stream()->bulletin_boards();
    runBatch(kWorkers, [&](int index) {
      EXPECT_FALSE(tools->isThreadSafeNow());
      // The thread has not entered yet, so the entity is handed over for deletion; the count after
      // the batch shows that it is gone.
      kvDeleteOrDefer({new CountedEntity(living)});
      // Even and odd workers take the two ways in, which must lead to the same state.
      if (index % 2 == 0) {
        EXPECT_TRUE(tools->beginThreadSession());
      } else {
        kvEnsureThreadContext();
      }
      EXPECT_GE(thread_id(), 1);
      EXPECT_TRUE(tools->isThreadSafeNow());
      EXPECT_EQ(SPAresabs, 1e-8);

      // Every worker sets values that differ from its neighbours', such as tolerance 4 and normal
      // tolerance 3 for index 3. Finding them again after the call in the shared context shows
      // that the thread is back in its own.
      const ResabsScope ownTolerance(index + 1);
      defaultRefinement()->set_normal_tol(index);
      kvRunInSharedContext([](void*) { apiBlock([] {}); }, nullptr);
      EXPECT_EQ(defaultRefinement()->get_normal_tol(), index);
      EXPECT_EQ(SPAresabs, index + 1);

      EXPECT_TRUE(tools->endThreadSession());
      EXPECT_LT(thread_id(), 0);
    });
    EXPECT_EQ(living, 0);
    // Each worker's block in the shared context adds a board, so eight workers add at least eight.
    EXPECT_GE(get_default_stream()->bulletin_boards(), before + kWorkers);
  }
}

TEST_F(WorkerThreads, WhatAThreadRecordsReachesTheMainHistoryAtUnregistration) {
  const auto recordedAfter = [&](bool closeState) {
    const int64_t before = get_default_stream()->bulletin_boards();
    int64_t recorded = 0;
    runBatch(1, [&](int) {
      tools->beginThreadSession();
      // The pointer is taken during the session but read after it. That works because the stream
      // lives on until unregistration, which waits at the last barrier.
      const HISTORY_STREAM* own = get_default_stream();
      for (int i = 0; i < 10; ++i) apiBlock([] {});
      if (closeState) get_default_stream()->note_state();
      tools->endThreadSession();
      recorded = own->bulletin_boards();
    });
    EXPECT_GE(recorded, 10);
    // Unregistering adds one board itself, so a thread that recorded 10 raises the main count by
    // 11, whether or not its last state was closed.
    const int64_t unregistrationsOwn = 1;
    EXPECT_EQ(get_default_stream()->bulletin_boards(), before + recorded + unregistrationsOwn);
  };
  recordedAfter(false);
  recordedAfter(true);
}

TEST_F(WorkerThreads, EnteringOrLeavingTwiceIsDoingItOnce) {
  runBatch(1, [&](int) {
    for (int session = 0; session < 2; ++session) {
      EXPECT_TRUE(tools->beginThreadSession());
      // A weak pointer does not keep the refinement alive, so a second entry that replaced the
      // context would show up as a difference.
      const std::weak_ptr<REFINEMENT> own = defaultRefinement();
      EXPECT_TRUE(tools->beginThreadSession());
      EXPECT_EQ(defaultRefinement(), own.lock());
      EXPECT_EQ(pendingThreadCount, 0);

      EXPECT_TRUE(tools->endThreadSession());
      EXPECT_TRUE(tools->endThreadSession());
      EXPECT_LT(thread_id(), 0);
    }
  });
}

TEST_F(WorkerThreads, ThreadsThatNeverEnterStopNothingAndAreNoLongerPending) {
  runBatch(3, [&](int) {
    // Ending a session that never began succeeds but leaves the count alone, so it is still 3 for
    // a thread that looks last. Unregistration then brings it to zero.
    EXPECT_EQ(pendingThreadCount, 3);
    EXPECT_TRUE(tools->endThreadSession());
  });
  // This thread is not registered at all, so both session calls refuse and it stays outside the
  // kernel.
  pool.run(1, [&](int) {
    EXPECT_FALSE(tools->beginThreadSession());
    EXPECT_FALSE(tools->endThreadSession());
    kvEnsureThreadContext();
    EXPECT_LT(thread_id(), 0);
    EXPECT_TRUE(tools->isThreadSafeNow());
  });
}

TEST_F(WorkerThreads, ABatchSharesOneContextAndRepeatedOrUnknownIdsAreHarmless) {
  KvAcisThreadRegistry& registry = KvAcisThreadRegistry::instance();
  tools->registerWorkerThreads(std::array{9001u, 9002u, 9002u});
  tools->registerWorkerThreads(std::array{9003u});
  // The repeated 9002 counts once, which makes two from the first batch and one from the second. A
  // batch of one gets no shared context.
  EXPECT_EQ(pendingThreadCount, 3);
  EXPECT_TRUE(registry.find(9001)->sharedContext);
  EXPECT_EQ(registry.find(9001)->sharedContext, registry.find(9002)->sharedContext);
  EXPECT_FALSE(registry.find(9003)->sharedContext);
  tools->unregisterWorkerThreads(std::array{9003u, 9002u, 9002u, 9001u, 9004u});
}

TEST_F(WorkerThreads, AKernelThreadWithoutARecordRegistersItselfOnce) {
  pool.run(1, [&](int) {
    const uint32_t id = mvGetCurrentThreadId();
    // Starting the kernel directly leaves this thread running it without a record, which the next
    // call then makes.
    api_start_modeller();
    kvEnsureThreadContext();
    const KvAcisThreadState* record = KvAcisThreadRegistry::instance().find(id);
    ASSERT_TRUE(record && record->isEntered() && record->sharedContext);
    EXPECT_EQ(get_default_stream(), record->history.get());
    kvEnsureThreadContext();
    EXPECT_EQ(KvAcisThreadRegistry::instance().find(id), record);

    // With the kernel stopped behind the module's back, its own stop fails.
    api_stop_modeller();
    EXPECT_THROW(tools->endThreadSession(), MvError);
    // runBatch is not used here, so the record has to be removed by hand.
    tools->unregisterWorkerThreads({&id, 1});
  });
}

TEST_F(WorkerThreads, AnEntityReleasedWithoutTheKernelWaitsForTheNextFlush) {
  kvDeleteOrDefer({new CountedEntity(living)});
  EXPECT_EQ(living, 0);

  // The thread is joined at the end of this statement. It never entered the kernel, so its two
  // entities wait, whereas the main thread's one above went at once.
  std::jthread([&] { kvDeleteOrDefer({new CountedEntity(living), new CountedEntity(living)}); });
  EXPECT_EQ(living, 2);
  kvFlushDeferredEntities();
  EXPECT_EQ(living, 0);
}

TEST_F(WorkerThreads, AFlushAskedForByAWorkerRunsOnTheMainThread) {
  // The destructor notes where it runs: the main thread has id 0, and a worker outside the kernel
  // has a negative one.
  struct Witness : ENTITY {
    ~Witness() override { EXPECT_EQ(thread_id(), 0); }
  };
  pool.run(kWorkers, [](int) {
    kvDeferEntityDeletion(new Witness);
    kvFlushDeferredEntities();
  });
  EXPECT_EQ(KvDeferredEntityList::instance().count(), 0);
}

}  // namespace
