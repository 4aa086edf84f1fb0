#pragma once

#include <map>
#include <utility>

#include "mv/db/color.h"
#include "mv/db/object.h"
#include "mv/rx/string.h"

// A named object that entities refer to.
class MvDbSymbolTableRecord : public MvDbObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbSymbolTableRecord);

  explicit MvDbSymbolTableRecord(MvString name = {}) : name_(std::move(name)) {}

  const MvString& name() const { return name_; }

 private:
  MvString name_;
};

class MvDbLayerTableRecord : public MvDbSymbolTableRecord {
 public:
  MVRX_DECLARE_MEMBERS(MvDbLayerTableRecord);

  // A new layer is white.
  explicit MvDbLayerTableRecord(MvString name = {});

  const MvCmColor& color() const { return color_; }
  void setColor(const MvCmColor& color) { color_ = color; }

 private:
  MvCmColor color_;
};

class MvDbLinetypeTableRecord : public MvDbSymbolTableRecord {
 public:
  MVRX_DECLARE_MEMBERS(MvDbLinetypeTableRecord);

  using MvDbSymbolTableRecord::MvDbSymbolTableRecord;
};

class MvDbMaterial : public MvDbSymbolTableRecord {
 public:
  MVRX_DECLARE_MEMBERS(MvDbMaterial);

  using MvDbSymbolTableRecord::MvDbSymbolTableRecord;
};

// A database's records of one kind, by name.
class MvDbSymbolTable : public MvDbObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbSymbolTable);

  // Adds the record to the table's database; the null id when its name is taken.
  MvDbObjectId add(const MvSmartPtr<MvDbSymbolTableRecord>& record);
  // The null id when no record has that name.
  MvDbObjectId getIdAt(const MvString& name) const;

 private:
  std::map<MvString, MvDbObjectId> ids_;
};
