/*
 * Passes the host's calls on to the kernel's history function and to the thread layer, adding no
 * logic of its own.
 */
#include "module/tools_service.h"

#include "kernel/history.h"
#include "runtime/thread_context.h"

KV_DEFINE_MEMBERS(MvModelerToolsImpl, MvModelerTools);

MvRxObjectPtr MvModelerToolsImpl::pseudoConstructor() { return createObject(); }

Mvad::ErrorStatus MvModelerToolsImpl::deleteBulletinBoards() {
  // The outcome of the kernel call isn't passed on, so the caller gets eOk whatever it was.
  api_bb_delete();
  return Mvad::eOk;
}

void MvModelerToolsImpl::registerWorkerThreads(std::span<const uint32_t> threadIds) {
  kvRegisterWorkerThreads(threadIds);
}

void MvModelerToolsImpl::unregisterWorkerThreads(std::span<const uint32_t> threadIds) {
  kvUnregisterWorkerThreads(threadIds);
}

bool MvModelerToolsImpl::beginThreadSession() { return kvEnterWorkerThread(); }

bool MvModelerToolsImpl::endThreadSession() { return kvLeaveWorkerThread(); }

bool MvModelerToolsImpl::isThreadSafeNow() { return kvIsThreadSafeNow(); }
