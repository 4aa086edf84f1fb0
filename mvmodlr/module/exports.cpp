/*
 * Creates the module object on first request, hands the same one out afterwards, and reports the
 * interface version the module was built for.
 */
#include <atomic>
#include <cstdint>
#include <utility>

#include "module/module_object.h"
#include "runtime/operating_system.h"

namespace {

MvRxModule* moduleObject = nullptr;

// What a module object needs in order to live in a dynamic library.
template <class Module>
class TzRxWin32Module final : public Module {
 public:
  explicit TzRxWin32Module(MvModuleHandle handle) : handle_(handle) {}

  MvModuleHandle moduleHandle() const override { return handle_; }
  void deleteModule() override {
    // The global pointer is cleared before the delete, so a later mvrxCreateModuleObject makes a
    // new object and doesn't return a dead one.
    resetModuleObject();
    delete this;
  }
  MvString moduleName() const override { return modulePath(handle_); }
  void addLoadReference() override { ++loadReferences_; }
  void releaseLoadReference() override { --loadReferences_; }
  int32_t loadReference() const override { return loadReferences_; }

 private:
  std::atomic<int32_t> loadReferences_ = 0;
  MvModuleHandle handle_;
};

}  // namespace

MvRxModule* mvrxCreateModuleObject(MvModuleHandle* handle) {
  // The handle is taken only when an object is made. On a repeated call the caller's handle stays
  // as it is.
  if (!moduleObject) moduleObject = new TzRxWin32Module<KvModelerModule>(std::exchange(*handle, nullptr));
  return moduleObject;
}

void mvrxGetApiVersion(uint32_t* major, uint32_t* minor, uint32_t* majorBuild, uint32_t* minorBuild) {
  *major = 24;
  *minor = *majorBuild = *minorBuild = 0;
}

void resetModuleObject() { moduleObject = nullptr; }
