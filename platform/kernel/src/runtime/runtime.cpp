/*
 * Keeps the modeller's state for each thread: whether it is started, which components are
 * initialised, and its two tolerances. Starting gives the thread a recording history, tolerances
 * and an id, without which the component calls fail. Threads share three atomics: a counter for
 * ids, and the two tolerances that a thread takes up on starting.
 */
#include "kernel/runtime.h"

#include <atomic>
#include <bitset>

#include "kernel/history.h"
#include "kernel/refinement.h"
#include "kernel/tolerance.h"
#include "runtime/errors.h"

namespace {

constexpr int kMajorVersion = 20;
constexpr int kNotStarted = -1;
constexpr double kStandardResabs = 1e-6;
constexpr double kStandardResfit = 1e-3;

// Law stands outside the list because its functions return nothing and lack the `api_` prefix, so
// the macro below cannot define them.
#define COMPONENT_ENUMERATOR(name) name##_component,
enum Component { KERNEL_COMPONENTS(COMPONENT_ENUMERATOR) law_component, kComponentCount };

struct ThreadState {
  bool isMain = false;
  int id = kNotStarted;
  std::bitset<kComponentCount> components;
};

thread_local ThreadState thisThread;
std::atomic<int> lastWorkerId = 0;
std::atomic<double> startingResabs = kStandardResabs;
std::atomic<double> startingResfit = kStandardResfit;

void requireStarted() {
  kernel::require(thisThread.id != kNotStarted, API_NOT_STARTED, "the modeller is not started on this thread");
}

outcome setComponent(Component component, bool initialised) {
  return kernel::apiCall([&] {
    requireStarted();
    thisThread.components[component] = initialised;
  });
}

}  // namespace

thread_local double SPAresabs = startingResabs;
thread_local double SPAresfit = startingResfit;

void initialize_base(const base_configuration& configuration) {
  if (configuration.main_thread != 0) thisThread.isMain = true;
}

void terminate_base() {
  if (thisThread.id == kNotStarted) thisThread.isMain = false;
}

outcome api_start_modeller() {
  return kernel::apiCall([&] {
    if (thisThread.id != kNotStarted) return;
    history_ptr history;
    check_outcome(api_create_history(history));
    history->set_recording(true);
    api_set_default_history(std::move(history));
    // Taken again here, since the thread may have first read them before another thread changed
    // the starting values.
    SPAresabs = startingResabs;
    SPAresfit = startingResfit;
    // A worker that stops and starts again gets a new number: after 1 and 2 it comes back as 3.
    thisThread.id = thisThread.isMain ? 0 : ++lastWorkerId;
  });
}

outcome api_stop_modeller() {
  return kernel::apiCall([&] {
    requireStarted();
    // A component still initialised keeps the thread started, and no error is raised.
    if (thisThread.components.any()) return;
    api_set_default_history(nullptr);
    api_set_default_refinement(nullptr);
    thisThread.id = kNotStarted;
  });
}

void initialize_law() { setComponent(law_component, true); }

void terminate_law() { setComponent(law_component, false); }

#define DEFINE_COMPONENT(name)                                                     \
  outcome api_initialize_##name() { return setComponent(name##_component, true); } \
  outcome api_terminate_##name() { return setComponent(name##_component, false); }
KERNEL_COMPONENTS(DEFINE_COMPONENT)

int get_major_version() { return kMajorVersion; }

int thread_id() { return thisThread.id; }

// Hands this thread's tolerances to those that start from now on; threads already started keep
// theirs.
void thread_safe_region_begin() {
  startingResabs = SPAresabs;
  startingResfit = SPAresfit;
}

void thread_safe_region_end() {
  startingResabs = kStandardResabs;
  startingResfit = kStandardResfit;
}
