#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "mv/rx/mutex.h"
#include "runtime/thread_state.h"

// The records of the registered host threads. Any thread may use it.
class KvAcisThreadRegistry {
 public:
  static KvAcisThreadRegistry& instance();

  // Null when the thread has no record.
  KvAcisThreadState* find(uint32_t threadId);
  // The new record; null when the thread has one already, which stays as it is.
  KvAcisThreadState* add(uint32_t threadId, KvAcisSharedContextPtr sharedContext);
  // Hands the record over; null when the thread has none.
  std::unique_ptr<KvAcisThreadState> remove(uint32_t threadId);
  void clear();

 private:
  MvMutex mutex;
  std::map<uint32_t, std::unique_ptr<KvAcisThreadState>> entries;
};
