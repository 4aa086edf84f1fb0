#include "mv/rx/dictionary.h"

MVRX_DEFINE_MEMBERS(MvRxDictionary, MvRxObject);

MvRxObjectPtr MvRxDictionary::getAt(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second;
}

void MvRxDictionary::putAt(const std::string& key, MvRxObjectPtr object) {
  const std::lock_guard lock(mutex_);
  entries_[key] = std::move(object);
}

void MvRxDictionary::remove(const std::string& key) {
  const std::lock_guard lock(mutex_);
  entries_.erase(key);
}

MvRxDictionary* mvrxSysRegistry() {
  static const MvRxDictionaryPtr registry = [] {
    MvRxDictionaryPtr entries = MvRxDictionary::createObject();
    entries->putAt(kServiceDictionary, MvRxDictionary::createObject());
    return entries;
  }();
  return registry.get();
}

MvRxObjectPtr mvrxCreateService(const std::string& name) {
  const MvRxDictionaryPtr services = MvRxDictionary::cast(mvrxSysRegistry()->getAt(kServiceDictionary));
  const auto* rxClass = services ? dynamic_cast<MvRxClass*>(services->getAt(name).get()) : nullptr;
  return rxClass ? rxClass->create() : nullptr;
}
