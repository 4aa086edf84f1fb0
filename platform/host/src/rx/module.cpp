#include "mv/rx/module.h"

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

#include "mv/rx/threads.h"

MVRX_DEFINE_MEMBERS(MvRxModule, MvRxObject);

namespace {

constexpr uint32_t kHostApiVersion = 24;

template <class Function>
Function& exported(MvModuleHandle library, const char* name) {
  void* symbol = dlsym(library, name);
  if (!symbol) throw std::runtime_error(dlerror());
  return *reinterpret_cast<Function*>(symbol);
}

uint32_t majorApiVersion(MvModuleHandle library) {
  uint32_t major = 0, minor = 0, majorBuild = 0, minorBuild = 0;
  exported<MvGetApiVersion>(library, "mvrxGetApiVersion")(&major, &minor, &majorBuild, &minorBuild);
  return major;
}

}  // namespace

void MvRxModule::addRxClass(MvRxClass* rxClass) { rxClass->module_ = this; }

void MvRxModule::delRxClass(MvRxClass* rxClass) { rxClass->module_ = nullptr; }

MvLoadedModule::MvLoadedModule(const std::string& path) {
  std::unique_ptr<void, int (*)(void*)> library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
  if (!library) throw std::runtime_error(dlerror());
  if (majorApiVersion(library.get()) != kHostApiVersion) throw std::runtime_error(path + ": made for another host");
  auto& createModuleObject = exported<MvCreateModuleObject>(library.get(), "mvrxCreateModuleObject");
  start(createModuleObject, library.release());
}

MvLoadedModule::MvLoadedModule(MvCreateModuleObject& createModuleObject) { start(createModuleObject, nullptr); }

void MvLoadedModule::start(MvCreateModuleObject& createModuleObject, MvModuleHandle library) {
  MvRxModule* module = createModuleObject(&library);
  // A module object that existed before does not take the handle.
  if (library) {
    dlclose(library);
    throw std::runtime_error(module->moduleName().utf8() + ": loaded already");
  }
  module_ = module;
  module_->initModule();
}

bool MvLoadedModule::unload() {
  if (!module_) return true;
  if (module_->isApplicationLocked() || module_->loadReference() > 0) return false;

  // Queued actions may be the module's own code.
  mvRunMainThreadActions();
  module_->uninitModule();
  const MvModuleHandle library = module_->moduleHandle();
  std::exchange(module_, nullptr)->deleteModule();
  if (library) dlclose(library);
  return true;
}
