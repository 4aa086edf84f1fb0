#include "rx/class_registry.h"

#include <deque>
#include <map>
#include <mutex>

#include "mv/rx/object.h"

thread_local MvRxModule* initialisingModule = nullptr;

namespace {

struct ClassRegistry {
  std::mutex mutex;
  // A deleted class stays addressable: modules cache class pointers and compare them when they start again.
  std::deque<MvRxClass> everMade;
  std::map<std::string, MvRxClass*> byName;
};

// Never destroyed, because static objects in any library may still ask for their class at exit.
ClassRegistry& registry() {
  static ClassRegistry& classes = *new ClassRegistry;
  return classes;
}

MvRxClass* addClass(const std::string& name, MvRxClass* parent, MvRxClass::Constructor constructor,
                    MvRxModule* module) {
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  return classes.byName[name] = &classes.everMade.emplace_back(name, parent, constructor, module);
}

}  // namespace

MvRxClass* mvrxDefineHostClass(const char* name, MvRxClass* parent, MvRxClass::Constructor constructor) {
  return addClass(name, parent, constructor, nullptr);
}

MvRxClass* newMvRxClass(const std::string& name, const std::string& parentName, MvRxClass::Constructor constructor) {
  MvRxClass* parent = mvrxFindMvRxClass(parentName);
  if (!parent) throw MvError(Mvad::eInvalidInput);
  return addClass(name, parent, constructor, initialisingModule);
}

void deleteMvRxClass(MvRxClass* rxClass) {
  if (!rxClass) return;
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  std::erase_if(classes.byName, [&](const auto& entry) { return entry.second == rxClass; });
  rxClass->constructor_ = nullptr;
  rxClass->module_ = nullptr;
}

MvRxClass* mvrxFindMvRxClass(const std::string& name) {
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  const auto found = classes.byName.find(name);
  return found == classes.byName.end() ? nullptr : found->second;
}
