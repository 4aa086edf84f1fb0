#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "mv/rx/array.h"
#include "mv/rx/smart_ptr.h"

class MvDbDatabase;
class MvDbObject;
struct MvDbObjectIdImpl;

// The number under which a drawing stores an object; 0 is none.
using MvDbHandle = uint64_t;

// Names an object of a database. It may outlive the database, and then opens nothing.
class MvDbObjectId {
 public:
  MvDbObjectId() = default;

  bool isNull() const { return !impl_; }
  MvDbHandle handle() const;
  MvDbDatabase* database() const;
  // Opens the object for reading; null when there is none.
  MvSmartPtr<MvDbObject> openObject() const;

  bool operator==(const MvDbObjectId&) const = default;

 private:
  friend class MvDbDatabase;

  explicit MvDbObjectId(std::shared_ptr<MvDbObjectIdImpl> impl) : impl_(std::move(impl)) {}

  std::shared_ptr<MvDbObjectIdImpl> impl_;
};

using MvDbObjectIdArray = MvArray<MvDbObjectId>;
