/*
 * Starts and stops the modeller for the process and for single worker threads, and sets the
 * kernel's tolerances. Both starts run from the base library through the modeller to the
 * components, and both stops go the opposite way. The process start also sets the tolerances and
 * then opens the thread-safe region, which is the first thing that stopKernel closes.
 */
#include "runtime/kernel_lifetime.h"

#include <iterator>

#include "kernel/runtime.h"
#include "kernel/tolerance.h"
#include "mv/rx/error.h"

namespace {

constexpr double kModuleResabs = 1e-8;

// From this kernel version on, the components that the process started serve every thread.
constexpr int kSharedComponentsVersion = 20;

constexpr base_configuration acisBaseConfiguration;

struct Component {
  outcome (*initialize)();
  outcome (*terminate)();
};

// In the order of their start.
constexpr Component kComponents[] = {
    {api_initialize_kernel, api_terminate_kernel},
    {api_initialize_spline, api_terminate_spline},
    {api_initialize_rendering, api_terminate_rendering},
    {api_initialize_generic_attributes, api_terminate_generic_attributes},
    {api_initialize_intersectors, api_terminate_intersectors},
    {api_initialize_constructors, api_terminate_constructors},
    {api_initialize_sweeping, api_terminate_sweeping},
    {api_initialize_skinning, api_terminate_skinning},
    {api_initialize_covering, api_terminate_covering},
    {api_initialize_booleans, api_terminate_booleans},
    {api_initialize_local_ops, api_terminate_local_ops},
    {api_initialize_face_removal, api_terminate_face_removal},
    {api_initialize_euler_ops, api_terminate_euler_ops},
    {api_initialize_shelling, api_terminate_shelling},
    {api_initialize_blending, api_terminate_blending},
    {api_initialize_faceter, api_terminate_faceter},
};

void initializeComponents() {
  initialize_law();
  for (const Component& component : kComponents) component.initialize();
}

void terminateComponents() {
  // Runs the table backwards, so a component stops before those that were started ahead of it;
  // laws, started first, go last.
  for (auto each = std::rbegin(kComponents); each != std::rend(kComponents); ++each) each->terminate();
  terminate_law();
}

}  // namespace

void startKernel() {
  initialize_base({.main_thread = 1});
  api_start_modeller();
  initializeComponents();
  // Only SPAresabs changes here; SPAresfit is passed back as it stands.
  setTolerances(kModuleResabs, SPAresfit);
  thread_safe_region_begin();
}

void stopKernel() {
  thread_safe_region_end();
  terminateComponents();
  api_stop_modeller();
  terminate_base();
}

void kvStartAcisModeller() {
  initialize_base(acisBaseConfiguration);
  api_start_modeller();
  // A worker on version 19 starts its own components, and one on version 20 does not.
  // kvStopAcisModeller makes the same test, so that starts and stops stay paired.
  if (get_major_version() < kSharedComponentsVersion) initializeComponents();
}

void kvStopAcisModeller() {
  if (get_major_version() < kSharedComponentsVersion) terminateComponents();
  // The outcome is held back so that the base is terminated even when the modeller fails to stop.
  const outcome stopped = api_stop_modeller();
  terminate_base();
  if (!stopped.ok()) throw MvError(Mvad::eModelingFailure);
}

void setTolerances(double resabs, double resfit) {
  SPAresabs = resabs;
  SPAresfit = resfit;
  // These calls follow the assignments, so they run with the new tolerances in place.
  bs2_curve_init();
  bs3_curve_init();
  bs3_surface_init();
}

void getTolerances(double& resabs, double& resfit) {
  resabs = SPAresabs;
  resfit = SPAresfit;
}
