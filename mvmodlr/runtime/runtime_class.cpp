/*
 * Finds a runtime class by name and caches its pointer, which rxInit reuses only while the host
 * holds the same class.
 */
#include "runtime/runtime_class.h"

MvRxClass* KvRuntimeClass::desc() {
  if (!cached_) cached_ = mvrxFindMvRxClass(name_);
  return cached_;
}

MvRxClass* KvRuntimeClass::rxInit(const MvRxClass& parent, MvRxClass::Constructor constructor) {
  if (MvRxClass* registered = cached_ ? mvrxFindMvRxClass(name_) : nullptr) {
    if (registered == cached_) return registered;
    mvrx_abort("Class mismatch");
  }
  return cached_ = newMvRxClass(name_, parent.name(), constructor);
}
