#include "module/creator_service.h"

#include "runtime/thread_context.h"

KV_DEFINE_MEMBERS(MvKvModelerCreatorImpl, MvModelerGeometryCreator);

MvRxObjectPtr MvKvModelerCreatorImpl::pseudoConstructor() {
  kvEnsureThreadContext();
  return createObject();
}
