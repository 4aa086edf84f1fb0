/*
 * Brings the module up and down: classes first, then the services that refer to them, then the
 * kernel. Unloading removes classes and services in reverse order and stops the kernel last.
 */
#include "module/module_object.h"

#include "modeler/modeler_geometry_full.h"
#include "module/creator_service.h"
#include "module/tools_service.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/system_services.h"
#include "runtime/deferred_entities.h"
#include "runtime/kernel_lifetime.h"
#include "runtime/thread_context.h"

namespace {

constexpr char kCreatorService[] = "MvModelerGeometryCreator";
constexpr char kToolsService[] = "MvModelerTools";

MvRxDictionaryPtr serviceDictionary() { return MvRxDictionary::cast(mvrxSysRegistry()->getAt(kServiceDictionary)); }

// Asks with a fresh dictionary, and counts any answer other than kYes as a refusal.
bool hostAgrees(int32_t (MvRxSystemServices::*query)(MvRxDictionary*)) {
  return (mvrxSystemServices()->*query)(MvRxDictionary::createObject().get()) == MvRxSystemServices::kYes;
}

}  // namespace

void KvModelerModule::initModule() {
  addRxClass(KvModelerGeometryBase::rxInit());
  addRxClass(KvModelerGeometryFull::rxInit());
  addRxClass(MvKvModelerCreatorImpl::rxInit());
  addRxClass(MvModelerToolsImpl::rxInit());

  // The dictionary stores the class descriptors, so the rxInit calls above have to come first.
  serviceDictionary()->putAt(kCreatorService, MvKvModelerCreatorImpl::desc());
  serviceDictionary()->putAt(kToolsService, MvModelerToolsImpl::desc());

  if (hostAgrees(&MvRxSystemServices::queryKernelStart)) startKernel();
}

void KvModelerModule::uninitModule() {
  deleteMvRxClass(MvModelerToolsImpl::desc());
  deleteMvRxClass(MvKvModelerCreatorImpl::desc());
  deleteMvRxClass(KvModelerGeometryFull::desc());
  deleteMvRxClass(KvModelerGeometryBase::desc());

  serviceDictionary()->remove(kToolsService);
  serviceDictionary()->remove(kCreatorService);

  // Thread contexts and deferred entities are dealt with before the kernel can be stopped below.
  kvShutdownThreadContexts();
  kvFlushDeferredEntities();

  if (hostAgrees(&MvRxSystemServices::queryKernelStop)) stopKernel();
}
