#pragma once

#include <cstdint>

#include "mv/rx/stream.h"
#include "mv/rx/string.h"

class MvRxDictionary;

// What the host decides about the machine it runs on. A host overrides what it wants otherwise.
class MvRxSystemServices {
 public:
  enum FileAccess : uint32_t { kFileWrite = 0x40000000, kFileRead = 0x80000000 };
  enum FileShare : uint32_t { kShareDenyNone = 64 };
  enum FileCreation : uint32_t { kCreateAlways = 2, kOpenExisting = 3 };

  // The answer to the two queries that means yes. Any other means no.
  static constexpr int32_t kYes = 1;

  virtual ~MvRxSystemServices() = default;

  // Null when the file cannot be opened. A write that fails throws eFileAccessError.
  virtual MvStreamBufPtr createFile(const MvString& path, FileAccess access, FileShare share, FileCreation creation);
  // Whether a module is to start the kernel when it is loaded, and to stop it when it is unloaded.
  virtual int32_t queryKernelStart(MvRxDictionary*) { return kYes; }
  virtual int32_t queryKernelStop(MvRxDictionary*) { return kYes; }
};

MvRxSystemServices* mvrxSystemServices();
inline MvRxSystemServices* mvSystemServices() { return mvrxSystemServices(); }

// Installs services that the caller keeps alive, and answers those they replace.
MvRxSystemServices* mvrxSetSystemServices(MvRxSystemServices* services);
