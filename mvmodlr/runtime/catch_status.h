#pragma once

#include <type_traits>

#include "mv/rx/error.h"
#include "runtime/thread_context.h"

// Runs work that answers a status, or nothing for success, and lets no exception out: an MvError gives its code, and
// any other the status named.
template <class Work>
Mvad::ErrorStatus catchStatus(Work&& work, Mvad::ErrorStatus otherwise = Mvad::eModelingFailure) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
      work();
      return Mvad::eOk;
    } else {
      return work();
    }
  } catch (const MvError& error) {
    return error.code();
  } catch (...) {
    return otherwise;
  }
}

// The same for work that needs the calling thread's kernel context.
template <class Work>
Mvad::ErrorStatus inThreadContext(Work work) {
  return catchStatus([&] {
    kvEnsureThreadContext();
    return work();
  });
}
