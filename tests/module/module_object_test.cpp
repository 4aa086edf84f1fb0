/*
 * Loads and unloads the one shared module object and reads the effects back from state that the
 * whole process shares: the class dictionary, the system services, the kernel's thread id and the
 * deferred entity list. The tests call initModule and uninitModule directly, and take a negative
 * thread_id() as the sign that the kernel is not running. A test may end with the module unloaded,
 * because the fixture loads it again afterwards.
 */
#include "module/module_object.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "kernel/runtime.h"
#include "kernel/tolerance.h"
#include "mv/db/modeler_tools.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/system_services.h"
#include "mv/rx/threads.h"
#include "runtime/deferred_entities.h"
#include "runtime/thread_context.h"
#include "support/running_module.h"

namespace {

class ModuleObject : public testing::Test {
 protected:
  void TearDown() override { module.initModule(); }

  MvRxModule& module = runningModule.module();
};

TEST_F(ModuleObject, IsMadeOnceAndReportsItsVersion) {
  // The handle goes in holding an unrelated pointer, which must come back untouched.
  MvModuleHandle handle = this;
  EXPECT_EQ(mvrxCreateModuleObject(&handle), &module);
  EXPECT_EQ(handle, this);

  std::array<uint32_t, 4> version = {9, 9, 9, 9};
  mvrxGetApiVersion(&version[0], &version[1], &version[2], &version[3]);
  EXPECT_EQ(version, (std::array<uint32_t, 4>{24, 0, 0, 0}));
}

TEST_F(ModuleObject, RegistersEachClassOnceAndDeletesItAgain) {
  const std::pair<const char*, const char*> classes[] = {{"KvModelerGeometryBase", "MvModelerGeometry"},
                                                         {"KvModelerGeometryFull", "KvModelerGeometryBase"},
                                                         {"MvKvModelerCreatorImpl", "MvModelerGeometryCreator"},
                                                         {"MvModelerToolsImpl", "MvModelerTools"}};
  for (const auto& [name, parent] : classes) {
    const MvRxClass* rxClass = mvrxFindMvRxClass(name);
    ASSERT_TRUE(rxClass) << name;
    EXPECT_EQ(rxClass->myParent(), mvrxFindMvRxClass(parent));
    EXPECT_EQ(rxClass->create()->isA(), rxClass);
    // Loading a loaded module must keep the same class object; TearDown relies on this after tests
    // that do not unload.
    module.initModule();
    EXPECT_EQ(mvrxFindMvRxClass(name), rxClass);
  }
  module.uninitModule();
  for (const auto& [name, parent] : classes) EXPECT_FALSE(mvrxFindMvRxClass(name));
  EXPECT_LT(thread_id(), 0);
}

TEST_F(ModuleObject, AForeignClassUnderItsNameIsFatal) {
  const auto registerOverAForeignClass = [&] {
    // EXPECT_DEATH runs this in a child process, so the foreign class does not stay in the
    // dictionary for later tests.
    newMvRxClass("MvModelerToolsImpl", "MvRxObject", nullptr);
    module.initModule();
  };
  EXPECT_DEATH(registerOverAForeignClass(), "Class mismatch");
}

TEST_F(ModuleObject, StartsAndStopsTheKernelOnlyWhenTheHostAgrees) {
  struct Refusing : MvRxSystemServices {
    int32_t queryKernelStart(MvRxDictionary*) override { return 2; }
    int32_t queryKernelStop(MvRxDictionary*) override { return 0; }
  } refusing;

  MvRxSystemServices* usual = mvrxSetSystemServices(&refusing);
  // Refused, this unload leaves the kernel running. The second one, under the usual services,
  // gives the refused start below a stopped kernel to begin from.
  module.uninitModule();
  EXPECT_EQ(thread_id(), 0);
  mvrxSetSystemServices(usual);
  module.uninitModule();

  mvrxSetSystemServices(&refusing);
  module.initModule();
  EXPECT_LT(thread_id(), 0);
  EXPECT_TRUE(mvrxCreateService<MvModelerTools>());
  // Must come before TearDown, whose initModule needs a host that agrees to start the kernel.
  mvrxSetSystemServices(usual);
}

TEST_F(ModuleObject, EveryThreadBeginsWithTheModulesTolerance) {
  EXPECT_EQ(SPAresabs, 1e-8);
  std::jthread([] { EXPECT_EQ(SPAresabs, 1e-8); });
}

TEST_F(ModuleObject, UnloadingAfterLeavingClearsThreadsAndDeferredEntities) {
  // The current thread has to be among the registered ids to enter; after the unload the same call
  // fails.
  const uint32_t threads[] = {mvGetCurrentThreadId(), 4711};
  kvRegisterWorkerThreads(threads);
  ASSERT_TRUE(kvEnterWorkerThread());
  ASSERT_TRUE(kvLeaveWorkerThread());
  EXPECT_EQ(thread_id(), 0) << "leaving must not stop the kernel for the process";
  kvDeferEntityDeletion(new ENTITY);

  module.uninitModule();
  EXPECT_FALSE(kvEnterWorkerThread());
  EXPECT_EQ(pendingThreadCount, 0);
  EXPECT_EQ(KvDeferredEntityList::instance().count(), 0);
  EXPECT_LT(thread_id(), 0);
}

}  // namespace
