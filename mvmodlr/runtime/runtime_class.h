#pragma once

#include <atomic>

#include "mv/rx/object.h"

// The module's hold on one of its runtime classes, which the host registers at load and deletes at unload.
class KvRuntimeClass {
 public:
  explicit constexpr KvRuntimeClass(const char* name) : name_(name) {}

  // Null until the class has been registered.
  MvRxClass* desc();
  // Registers the class unless the host holds it already.
  MvRxClass* rxInit(const MvRxClass& parent, MvRxClass::Constructor constructor);

 private:
  const char* name_;
  std::atomic<MvRxClass*> cached_ = nullptr;
};

// Goes into the public part of a class that the module registers. The class defines pseudoConstructor, the function
// with which the host creates it, and KV_DEFINE_MEMBERS in its source file defines the rest.
#define KV_DECLARE_MEMBERS(Class)           \
  static MvRxClass* rxInit();               \
  static MvRxObjectPtr pseudoConstructor(); \
  MVRX_DECLARE_MEMBERS(Class)

#define KV_DEFINE_MEMBERS(Class, Parent)                                                           \
  static constinit KvRuntimeClass classOf##Class(#Class);                                          \
  MvRxClass* Class::rxInit() { return classOf##Class.rxInit(*Parent::desc(), pseudoConstructor); } \
  MvRxClass* Class::desc() { return classOf##Class.desc(); }                                       \
  MvRxClass* Class::isA() const { return desc(); }                                                 \
  static_assert(true)
