#pragma once

#include "mv/rx/module.h"

// Registers the module's classes and services with the host, and starts and stops the kernel.
class KvModelerModule : public MvRxModule {
 public:
  void initModule() override;
  void uninitModule() override;
};

// The two exports.
extern "C" {
// The single module object. The call that makes it takes over the handle and sets the caller's to null.
MvCreateModuleObject mvrxCreateModuleObject;
MvGetApiVersion mvrxGetApiVersion;
}

// Forgets the module object without deleting it.
void resetModuleObject();
