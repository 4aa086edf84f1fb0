#pragma once

#include <cstdint>
#include <string>

#include "mv/rx/object.h"
#include "mv/rx/string.h"

using MvModuleHandle = void*;

// What a loadable module hands to the host.
class MvRxModule : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvRxModule);

  virtual MvModuleHandle moduleHandle() const = 0;
  virtual void deleteModule() = 0;
  virtual void initModule() = 0;
  virtual void uninitModule() = 0;
  virtual MvString moduleName() const = 0;
  // Makes this module the owner of a class, or no longer.
  virtual void addRxClass(MvRxClass* rxClass);
  virtual void delRxClass(MvRxClass* rxClass);
  // Whether the module extends another module and not the host itself.
  virtual bool isMrxExtend() const { return false; }
  // A module with load references, or a locked one, is not unloaded.
  virtual void addLoadReference() = 0;
  virtual void releaseLoadReference() = 0;
  virtual int32_t loadReference() const = 0;
  virtual bool isApplicationLocked() const { return locked_; }
  virtual void setApplicationLock(bool locked) { locked_ = locked; }

 private:
  bool locked_ = false;
};

// The two functions that a module exports, as "mvrxCreateModuleObject" and "mvrxGetApiVersion".
using MvCreateModuleObject = MvRxModule*(MvModuleHandle* handle);
using MvGetApiVersion = void(uint32_t* major, uint32_t* minor, uint32_t* majorBuild, uint32_t* minorBuild);

// Keeps a module loaded and initialised. It is made and destroyed on the main thread.
class MvLoadedModule {
 public:
  // Throws std::runtime_error, with the reason, when the file is not a module for this host.
  explicit MvLoadedModule(const std::string& path);
  // A module that is linked into the program.
  explicit MvLoadedModule(MvCreateModuleObject& createModuleObject);
  MvLoadedModule(const MvLoadedModule&) = delete;
  MvLoadedModule& operator=(const MvLoadedModule&) = delete;
  ~MvLoadedModule() { unload(); }

  // Null once it is unloaded.
  MvRxModule* module() const { return module_; }

  // False while the module is locked or has load references: it then stays as it is.
  bool unload();

 private:
  void start(MvCreateModuleObject& createModuleObject, MvModuleHandle library);

  MvRxModule* module_ = nullptr;
};
