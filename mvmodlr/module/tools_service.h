/*
 * Declares the tools service, whose first six overrides reach the kernel history and the thread
 * layer, while the numbered operations are answered on the spot with fixed values. Like the
 * creator service, an object counts as a load reference on its module while it lives.
 */
#pragma once

#include "module/load_reference.h"
#include "mv/db/modeler_tools.h"
#include "runtime/runtime_class.h"

// The host's way to the thread layer. It holds no state.
class MvModelerToolsImpl : public MvModelerTools {
 public:
  KV_DECLARE_MEMBERS(MvModelerToolsImpl);

  Mvad::ErrorStatus deleteBulletinBoards() override;
  void registerWorkerThreads(std::span<const uint32_t> threadIds) override;
  void unregisterWorkerThreads(std::span<const uint32_t> threadIds) override;
  bool beginThreadSession() override;
  bool endThreadSession() override;
  bool isThreadSafeNow() override;

  // The numbered operations touch nothing. Most report eNotProvided, but 18 reports success, 16
  // and 17 answer false, and 14 returns nothing.
  Mvad::ErrorStatus toolsOperation13() override { return Mvad::eNotProvided; }
  void toolsOperation14() override {}
  Mvad::ErrorStatus toolsOperation15() override { return Mvad::eNotProvided; }
  bool toolsOperation16() override { return false; }
  bool toolsOperation17() override { return false; }
  Mvad::ErrorStatus toolsOperation18() override { return Mvad::eOk; }
  Mvad::ErrorStatus toolsOperation19() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation20() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation21() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation22() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation23() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation24() override { return Mvad::eNotProvided; }
  Mvad::ErrorStatus toolsOperation25() override { return Mvad::eNotProvided; }

 private:
  // Needs the class descriptor at construction. With a null descriptor or no module, no reference
  // is counted.
  LoadReference loadReference_{desc()};
};
