#pragma once

#include <cstdint>

#include "kernel/outcome.h"

// Starting and stopping. Every call here acts on the calling thread, and starting twice is starting once.

struct base_configuration {
  // Not 0 on the thread that starts the kernel for the process.
  uint64_t main_thread = 0;
};

void initialize_base(const base_configuration& configuration);
void terminate_base();

outcome api_start_modeller();
// Fails where the modeller is not started. It keeps running on a thread that still has components initialised.
outcome api_stop_modeller();

void initialize_law();
void terminate_law();

// Each component has api_initialize_<name> and api_terminate_<name>, which fail where the modeller is not started.
// clang-format off
#define KERNEL_COMPONENTS(X)                                                                                  \
  X(kernel) X(spline) X(rendering) X(generic_attributes) X(intersectors) X(constructors) X(sweeping) X(skinning) \
  X(covering) X(booleans) X(local_ops) X(face_removal) X(euler_ops) X(shelling) X(blending) X(faceter)
// clang-format on

#define DECLARE_KERNEL_COMPONENT(name) \
  outcome api_initialize_##name();     \
  outcome api_terminate_##name();
KERNEL_COMPONENTS(DECLARE_KERNEL_COMPONENT)
#undef DECLARE_KERNEL_COMPONENT

int get_major_version();

// 0 on the main thread, 1 or more on another thread with the modeller started, and below 0 on any other.
int thread_id();

// While the region is open, other threads begin with the tolerances that the caller had when it opened it.
void thread_safe_region_begin();
void thread_safe_region_end();

// Callers announce a change of tolerance with these. Splines read the tolerances at each use and cache nothing that
// depends on them, so there is nothing to refresh.
inline void bs2_curve_init() {}
inline void bs3_curve_init() {}
inline void bs3_surface_init() {}
