#pragma once

#include "kernel/entity.h"
#include "mv/rx/mutex.h"

// Entities that were released on a thread without the kernel, waiting to be deleted on one that has it.
class KvDeferredEntityList {
 public:
  static KvDeferredEntityList& instance();

  // Deletes the entities of the KvDeferredEntityList given; nothing for null. Has the form of a main-thread action.
  static void flush(void* list);

  void add(const ENTITY_LIST& released);
  int count() const;

 private:
  mutable MvMutex mutex;
  ENTITY_LIST entities;
};

// The entities belong to the deferred list afterwards.
void kvDeferEntityDeletion(const ENTITY_LIST& entities);
void kvDeferEntityDeletion(ENTITY* entity);

// How an object that the host may release on any thread gives up its entities: they are deleted at once where the
// kernel runs, and deferred elsewhere.
void kvDeleteOrDefer(const ENTITY_LIST& entities);

// Deletes the deferred entities: on the host's main thread, without waiting, while workers run; else at once.
void kvFlushDeferredEntities();
