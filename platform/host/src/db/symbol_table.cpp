/*
 * Keeps named records of a drawing, with each table mapping a record's name to the id its database
 * gave it.
 */
#include "mv/db/symbol_table.h"

#include "mv/db/database.h"

MVRX_DEFINE_MEMBERS(MvDbSymbolTableRecord, MvDbObject);
MVRX_DEFINE_MEMBERS(MvDbLayerTableRecord, MvDbSymbolTableRecord);
MVRX_DEFINE_MEMBERS(MvDbLinetypeTableRecord, MvDbSymbolTableRecord);
MVRX_DEFINE_MEMBERS(MvDbMaterial, MvDbSymbolTableRecord);
MVRX_DEFINE_MEMBERS(MvDbSymbolTable, MvDbObject);

MvDbLayerTableRecord::MvDbLayerTableRecord(MvString name) : MvDbSymbolTableRecord(std::move(name)) {
  constexpr uint16_t kWhite = 7;
  color_.setColorIndex(kWhite);
}

MvDbObjectId MvDbSymbolTable::add(const MvSmartPtr<MvDbSymbolTableRecord>& record) {
  // Refuses a table outside a database, a null record or a name already taken, and answers a null
  // id.
  if (!database() || !record || ids_.contains(record->name())) return {};
  MvDbObjectId id = database()->addObject(record);
  // A name is entered after the database accepts the record, so a failed add leaves it free.
  if (!id.isNull()) ids_.emplace(record->name(), id);
  return id;
}

MvDbObjectId MvDbSymbolTable::getIdAt(const MvString& name) const {
  const auto found = ids_.find(name);
  return found == ids_.end() ? MvDbObjectId() : found->second;
}
