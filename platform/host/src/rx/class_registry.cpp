#include <deque>
#include <map>
#include <mutex>

#include "mv/rx/module.h"
#include "mv/rx/object.h"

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

}  // namespace

MvRxClass* mvrxDefineHostClass(const char* name, MvRxClass* parent, MvRxClass::Constructor constructor) {
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  return classes.byName[name] = &classes.everMade.emplace_back(name, parent, constructor);
}

MvRxClass* newMvRxClass(const std::string& name, const std::string& parentName, MvRxClass::Constructor constructor) {
  MvRxClass* parent = mvrxFindMvRxClass(parentName);
  if (!parent) throw MvError(Mvad::eInvalidInput);
  return mvrxDefineHostClass(name.c_str(), parent, constructor);
}

void deleteMvRxClass(MvRxClass* rxClass) {
  if (!rxClass) return;
  if (rxClass->module()) rxClass->module()->delRxClass(rxClass);
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  std::erase_if(classes.byName, [&](const auto& entry) { return entry.second == rxClass; });
  rxClass->constructor_ = nullptr;
}

MvRxClass* mvrxFindMvRxClass(const std::string& name) {
  ClassRegistry& classes = registry();
  const std::lock_guard lock(classes.mutex);
  const auto found = classes.byName.find(name);
  return found == classes.byName.end() ? nullptr : found->second;
}
