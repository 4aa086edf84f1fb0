#pragma once

#include <cstdint>
#include <span>

#include "mv/rx/object.h"

// The service through which the host prepares its threads for modeling. A batch of workers is registered before their
// first modeling call; each begins and ends its session on itself; the batch is unregistered when all are done.
class MvModelerTools : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvModelerTools);

  virtual Mvad::ErrorStatus deleteBulletinBoards() = 0;
  virtual void registerWorkerThreads(std::span<const uint32_t> threadIds) = 0;
  virtual void unregisterWorkerThreads(std::span<const uint32_t> threadIds) = 0;
  // Both answer false on a thread that is not registered.
  virtual bool beginThreadSession() = 0;
  virtual bool endThreadSession() = 0;
  // False on a thread without the kernel while registered threads have yet to begin.
  virtual bool isThreadSafeNow() = 0;

  // Operations of the interface that this host never calls.
  virtual Mvad::ErrorStatus toolsOperation13() = 0;
  virtual void toolsOperation14() = 0;
  virtual Mvad::ErrorStatus toolsOperation15() = 0;
  virtual bool toolsOperation16() = 0;
  virtual bool toolsOperation17() = 0;
  virtual Mvad::ErrorStatus toolsOperation18() = 0;
  virtual Mvad::ErrorStatus toolsOperation19() = 0;
  virtual Mvad::ErrorStatus toolsOperation20() = 0;
  virtual Mvad::ErrorStatus toolsOperation21() = 0;
  virtual Mvad::ErrorStatus toolsOperation22() = 0;
  virtual Mvad::ErrorStatus toolsOperation23() = 0;
  virtual Mvad::ErrorStatus toolsOperation24() = 0;
  virtual Mvad::ErrorStatus toolsOperation25() = 0;
};

using MvModelerToolsPtr = MvSmartPtr<MvModelerTools>;
