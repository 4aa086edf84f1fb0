#pragma once

#include "module/load_reference.h"
#include "mv/db/modeler_creator.h"
#include "runtime/runtime_class.h"

// The service through which the host makes modeler geometries. It holds no state.
class MvKvModelerCreatorImpl : public MvModelerGeometryCreator {
 public:
  KV_DECLARE_MEMBERS(MvKvModelerCreatorImpl);

 private:
  LoadReference loadReference_{desc()};
};
