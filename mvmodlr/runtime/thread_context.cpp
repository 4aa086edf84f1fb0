/*
 * Gives threads their kernel context: they are registered in batches, enter on first use, and are
 * unregistered with their histories merged. The registry holds a record for each registered
 * thread, and pendingThreadCount counts those that have not entered yet. While it is 0,
 * kvEnsureThreadContext skips its first attempt to enter. Registering and unregistering move to
 * the main thread when a thread pool calls for it.
 */
#include "runtime/thread_context.h"

#include <vector>

#include "kernel/runtime.h"
#include "mv/rx/threads.h"
#include "runtime/api_block.h"
#include "runtime/deferred_entities.h"
#include "runtime/kernel_lifetime.h"
#include "runtime/thread_registry.h"

std::atomic<int32_t> pendingThreadCount = 0;

namespace {

using WorkerThreadBatch = std::span<const uint32_t>;
using Records = std::vector<std::unique_ptr<KvAcisThreadState>>;

KvAcisThreadState* ownRecord() { return KvAcisThreadRegistry::instance().find(mvGetCurrentThreadId()); }

void addRecord(uint32_t threadId, KvAcisSharedContextPtr context) {
  // Counted first: the thread may enter as soon as its record is there.
  ++pendingThreadCount;
  // A record that the registry did not take must not stay counted, since no entry would ever count
  // it down.
  if (!KvAcisThreadRegistry::instance().add(threadId, std::move(context))) --pendingThreadCount;
}

bool mustHandToMainThread() {
  const MvRxThreadPoolService* pool = mvThreadsCounter().getThreadPoolService();
  // Without a pool the work stays on the calling thread. On the main thread this is false, so the
  // action handed over does not hand itself on again.
  return pool && !pool->isMainThread();
}

void registerWorkerThreadsOnMainThread(void* batch) {
  kvRegisterWorkerThreads(*static_cast<WorkerThreadBatch*>(batch));
}

void unregisterWorkerThreadsOnMainThread(void* batch) {
  kvUnregisterWorkerThreads(*static_cast<WorkerThreadBatch*>(batch));
}

void mergeHistories(const Records& records) {
  for (const auto& record : records) {
    if (!record->sharedContext) continue;
    kvMergeThreadHistory(*record->sharedContext);
    // The records of a batch share one context, so the loop meets it again; discarding it at once
    // keeps its history from being merged twice.
    record->sharedContext->discard();
  }
  for (const auto& record : records) {
    if (record->active) kvMergeThreadHistory(*record);
  }
}

}  // namespace

void kvEnsureThreadContext() {
  if (!kvIsThreadSafeNow()) kvEnterWorkerThread();

  // A thread that someone else has started the kernel on registers itself.
  if (thread_id() >= 1 && !ownRecord()) {
    addRecord(mvGetCurrentThreadId(), std::make_shared<KvAcisSharedContext>());
    kvEnterWorkerThread();
  }
}

void kvRegisterWorkerThreads(WorkerThreadBatch threadIds) {
  // The action gets the address of this call's parameter, so it has to run before the call
  // returns.
  if (mustHandToMainThread()) return mvExecuteMainThreadAction(registerWorkerThreadsOnMainThread, &threadIds, true);

  if (thread_id() < 0) kvEnterWorkerThread();
  // A single thread has no one to share with and gets no shared context.
  const KvAcisSharedContextPtr context = threadIds.size() >= 2 ? std::make_shared<KvAcisSharedContext>() : nullptr;
  for (const uint32_t threadId : threadIds) addRecord(threadId, context);
}

void kvUnregisterWorkerThreads(WorkerThreadBatch threadIds) {
  if (mustHandToMainThread()) return mvExecuteMainThreadAction(unregisterWorkerThreadsOnMainThread, &threadIds, true);

  Records records;
  for (const uint32_t threadId : threadIds) {
    std::unique_ptr<KvAcisThreadState> record = KvAcisThreadRegistry::instance().remove(threadId);
    // Unknown ids, and the second of a repeated id, have no record and are passed over.
    if (!record) continue;
    // A thread that never entered is still counted as pending.
    if (!record->active) --pendingThreadCount;
    // Otherwise a thread that unregisters itself would merge its history into itself, and keep it as its default.
    if (threadId == mvGetCurrentThreadId() && record->isEntered()) record->deactivate();
    records.push_back(std::move(record));
  }
  // The histories are read from the records, so merging comes before they are destroyed. The flush
  // comes last and also takes entities deferred up to then.
  apiBlock([&] { mergeHistories(records); });
  records.clear();
  kvFlushDeferredEntities();
}

bool kvEnterWorkerThread() {
  KvAcisThreadState* record = ownRecord();
  if (!record) return false;
  if (record->isEntered()) return true;

  // Read before activate, because a thread that left and enters again must not be counted down
  // twice.
  const bool firstTime = !record->active;
  kvStartAcisModeller();
  record->activate();
  if (firstTime) --pendingThreadCount;
  return true;
}

bool kvLeaveWorkerThread() {
  KvAcisThreadState* record = ownRecord();
  if (record) record->stopIfActive();
  return record != nullptr;
}

void kvShutdownThreadContexts() {
  // The calling thread stops first, while its record can still be found.
  kvLeaveWorkerThread();
  KvAcisThreadRegistry::instance().clear();
  pendingThreadCount = 0;
}

void kvRunInSharedContext(void (*callback)(void*), void* argument) {
  const KvAcisThreadState* record = ownRecord();
  if (!record || !record->sharedContext) return callback(argument);
  // The scope ends with the callback, even when that throws.
  const KvAcisSharedContext::Scope scope(*record->sharedContext);
  callback(argument);
}

// False only while registered threads are pending and the caller has no kernel.
bool kvIsThreadSafeNow() { return pendingThreadCount == 0 || thread_id() >= 0; }
