#pragma once

#include "mv/rx/object.h"

// The service that makes modeler geometries. The host gets one with mvrxCreateService<MvModelerGeometryCreator>().
class MvModelerGeometryCreator : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvModelerGeometryCreator);
};

using MvModelerGeometryCreatorPtr = MvSmartPtr<MvModelerGeometryCreator>;
