#pragma once

#include <utility>

namespace kernel {

// The calling thread's own T. A host that unloads the module from a static destructor gets here after the main
// thread's variables are gone; it is then given a new T, where a plain thread_local would be freed memory.
template <class T>
T& perThread() {
  thread_local T* value = nullptr;
  thread_local const struct Release {
    ~Release() { delete std::exchange(value, nullptr); }
  } release;
  if (!value) value = new T;
  return *value;
}

}  // namespace kernel
