#pragma once

#include <map>
#include <mutex>
#include <string>

#include "mv/rx/object.h"

// Objects by name. Any thread may use it.
class MvRxDictionary : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvRxDictionary);

  // Null when nothing is held under the key.
  MvRxObjectPtr getAt(const std::string& key) const;
  void putAt(const std::string& key, MvRxObjectPtr object);
  void remove(const std::string& key);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, MvRxObjectPtr> entries_;
};

using MvRxDictionaryPtr = MvSmartPtr<MvRxDictionary>;

// The key of the system registry under which a dictionary maps the names of service interfaces to the runtime classes
// that implement them.
inline constexpr char kServiceDictionary[] = "ServiceDictionary";

MvRxDictionary* mvrxSysRegistry();

// A new object of the class entered in the service dictionary under the name; null when there is none.
MvRxObjectPtr mvrxCreateService(const std::string& name);

template <class Service>
MvSmartPtr<Service> mvrxCreateService() {
  return Service::cast(mvrxCreateService(Service::desc()->name()));
}
