#pragma once

#include "mv/rx/module.h"

// Keeps the module that owns a runtime class loaded.
class LoadReference {
 public:
  explicit LoadReference(const MvRxClass* rxClass) : module_(rxClass ? rxClass->module() : nullptr) {
    if (module_) module_->addLoadReference();
  }
  LoadReference(const LoadReference&) = delete;
  LoadReference& operator=(const LoadReference&) = delete;
  ~LoadReference() {
    if (module_) module_->releaseLoadReference();
  }

 private:
  MvRxModule* module_;
};
