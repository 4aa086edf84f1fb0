/*
 * Keeps one record per thread id, with a single mutex around each access to the map. The lock ends
 * with the call, but a pointer from a lookup stays valid until that record is removed or the
 * registry is cleared.
 */
#include "runtime/thread_registry.h"

KvAcisThreadRegistry& KvAcisThreadRegistry::instance() {
  static KvAcisThreadRegistry registry;
  return registry;
}

KvAcisThreadState* KvAcisThreadRegistry::find(uint32_t threadId) {
  const std::lock_guard lock(mutex);
  const auto found = entries.find(threadId);
  return found == entries.end() ? nullptr : found->second.get();
}

KvAcisThreadState* KvAcisThreadRegistry::add(uint32_t threadId, KvAcisSharedContextPtr sharedContext) {
  const std::lock_guard lock(mutex);
  if (entries.contains(threadId)) return nullptr;
  return (entries[threadId] = std::make_unique<KvAcisThreadState>(threadId, std::move(sharedContext))).get();
}

std::unique_ptr<KvAcisThreadState> KvAcisThreadRegistry::remove(uint32_t threadId) {
  const std::lock_guard lock(mutex);
  // Taking the whole node out leaves the record alive, so its destructor, which deletes a history,
  // runs in the caller after the lock is gone.
  auto entry = entries.extract(threadId);
  return entry ? std::move(entry.mapped()) : nullptr;
}

void KvAcisThreadRegistry::clear() {
  const std::lock_guard lock(mutex);
  entries.clear();
}
