#pragma once

#include "mv/db/object_id.h"
#include "mv/rx/object.h"

// MVRX_DECLARE_MEMBERS for a database class whose objects can be cloned.
#define MVDB_DECLARE_MEMBERS(Class)                                                             \
  void copyFrom(const MvRxObject* source) override { *this = *mvrxCheckedCast<Class>(source); } \
  MVRX_DECLARE_MEMBERS(Class)

// An object that can be added to a database. A copy belongs to none.
class MvDbObject : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbObject);

  const MvDbObjectId& objectId() const { return id_; }
  MvDbDatabase* database() const { return id_.database(); }

  // An object in a database is open for reading until it is upgraded.
  bool isWriteEnabled() const { return id_.isNull() || upgraded_; }
  void upgradeOpen() { upgraded_ = true; }
  void downgradeOpen() { upgraded_ = false; }

 protected:
  MvDbObject() = default;
  MvDbObject(const MvDbObject& other) : MvRxObject(other) {}
  MvDbObject& operator=(const MvDbObject&) { return *this; }

 private:
  friend class MvDbDatabase;

  MvDbObjectId id_;
  bool upgraded_ = false;
};

using MvDbObjectPtr = MvSmartPtr<MvDbObject>;
