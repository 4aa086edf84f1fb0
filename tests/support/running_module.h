#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "mv/rx/module.h"

extern "C" MvCreateModuleObject mvrxCreateModuleObject;

// For programs that link the module's objects. Including this header is enough: the module is initialised before the
// program's first test and shut down after its last.
class RunningModule : public testing::Environment {
 public:
  MvRxModule& module() const { return *loaded_->module(); }

 private:
  void SetUp() override { loaded_.emplace(mvrxCreateModuleObject); }
  void TearDown() override { EXPECT_TRUE(loaded_->unload()) << "a service object is still alive"; }

  std::optional<MvLoadedModule> loaded_;
};

inline RunningModule& runningModule =
    *static_cast<RunningModule*>(testing::AddGlobalTestEnvironment(new RunningModule));
