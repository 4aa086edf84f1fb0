/*
 * Keeps one locked list of entities for the process, filled by threads on which the kernel does
 * not run and emptied by a flush.
 */
#include "runtime/deferred_entities.h"

#include "kernel/runtime.h"
#include "mv/rx/threads.h"

KvDeferredEntityList& KvDeferredEntityList::instance() {
  static KvDeferredEntityList list;
  return list;
}

void KvDeferredEntityList::flush(void* list) {
  if (!list) return;
  auto& deferred = *static_cast<KvDeferredEntityList*>(list);
  const std::lock_guard lock(deferred.mutex);
  // The lock is held until the list is cleared, so an entity added meanwhile cannot be cleared
  // without being deleted.
  api_del_entity_list(deferred.entities);
  deferred.entities.clear();
}

void KvDeferredEntityList::add(const ENTITY_LIST& released) {
  const std::lock_guard lock(mutex);
  entities.add(released);
}

int KvDeferredEntityList::count() const {
  const std::lock_guard lock(mutex);
  return entities.count();
}

void kvDeferEntityDeletion(const ENTITY_LIST& entities) { KvDeferredEntityList::instance().add(entities); }

void kvDeferEntityDeletion(ENTITY* entity) { kvDeferEntityDeletion(ENTITY_LIST{entity}); }

void kvDeleteOrDefer(const ENTITY_LIST& entities) {
  // A negative id marks a thread without the kernel.
  if (thread_id() < 0) {
    kvDeferEntityDeletion(entities);
  } else {
    api_del_entity_list(entities);
  }
}

void kvFlushDeferredEntities() {
  KvDeferredEntityList& list = KvDeferredEntityList::instance();
  // Saves handing an empty list to the main thread. count gives its lock back before flush takes
  // it.
  if (list.count() == 0) return;
  if (const ThreadsCounter& workers = mvThreadsCounter()) {
    workers.getMainThreadFunc()(KvDeferredEntityList::flush, &list);
  } else {
    KvDeferredEntityList::flush(&list);
  }
}
