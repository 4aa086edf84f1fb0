/*
 * Keeps the objects of a drawing in one list and gives each an id to find it by. A new database
 * makes its symbol tables first, then the two space records, then the default layer and linetypes,
 * which go into those tables. Copies of an id share one record, so clearing that record in the
 * destructor reaches all of them.
 */
#include "mv/db/database.h"

#include <memory>

#include "mv/db/symbol_table.h"

// What all the ids of one object share. The database clears the pointers when it goes.
struct MvDbObjectIdImpl {
  MvDbHandle handle = 0;
  MvDbDatabase* database = nullptr;
  MvDbObject* object = nullptr;
};

MVRX_DEFINE_MEMBERS(MvDbObject, MvRxObject);
MVRX_DEFINE_MEMBERS(MvDbDatabase, MvRxObject);

namespace {

MvRxServiceProvider<MvDbSpaceService> spaceService;

MvDbObjectId addRecord(const MvDbObjectId& table, const MvSmartPtr<MvDbSymbolTableRecord>& record) {
  // Reaches the table through its id, so the table must have been added to the database before its
  // records.
  return MvDbSymbolTable::cast(table.openObject())->add(record);
}

}  // namespace

MvDbHandle MvDbObjectId::handle() const { return impl_ ? impl_->handle : 0; }

MvDbDatabase* MvDbObjectId::database() const { return impl_ ? impl_->database : nullptr; }

// Gives null once the database has gone, although handle() still answers with the old number.
MvDbObjectPtr MvDbObjectId::openObject() const { return impl_ ? impl_->object : nullptr; }

MvDbDatabase::MvDbDatabase() {
  for (MvDbObjectId* table : {&layerTable_, &linetypeTable_, &materialTable_}) {
    *table = addObject(MvDbSymbolTable::createObject());
  }
  model_.id = addObject(MvDbSymbolTableRecord::createObject("Model"));
  paper_.id = addObject(MvDbSymbolTableRecord::createObject("Paper"));
  defaultLayer_ = addRecord(layerTable_, MvDbLayerTableRecord::createObject("0"));
  defaultLinetype_ = addLinetype("ByLayer");
  addLinetype("Continuous");
}

MvDbDatabase::~MvDbDatabase() {
  // Overwrites the shared record in place, so that ids held elsewhere lose their pointers too and
  // keep just the handle. Objects that outlive the database are left with an empty id.
  for (const MvDbObjectPtr& object : objects_) {
    *object->id_.impl_ = {.handle = object->id_.handle()};
    object->id_ = {};
  }
}

MvDbObjectId MvDbDatabase::addObject(const MvDbObjectPtr& object) {
  // An object belongs to one database at most. Null, or an object that already has a database,
  // gives an empty id and leaves the list alone.
  if (!object || object->database()) return {};
  objects_.push_back(object);
  // The object is already in the list, so the size is its handle: the first one gets 1.
  object->id_ = MvDbObjectId(std::make_shared<MvDbObjectIdImpl>(MvDbObjectIdImpl{objects_.size(), this, object.get()}));
  return object->id_;
}

MvDbObjectId MvDbDatabase::getMvDbObjectId(MvDbHandle handle) const {
  // Handle 3 is objects_[2], and 0 stands for no object. This holds as long as nothing is removed
  // from the list or moved within it.
  return handle >= 1 && handle <= objects_.size() ? objects_[handle - 1]->objectId() : MvDbObjectId();
}

MvDbObjectId MvDbDatabase::addLayer(const MvString& name, const MvCmColor& color) {
  const auto layer = MvDbLayerTableRecord::createObject(name);
  layer->setColor(color);
  return addRecord(layerTable_, layer);
}

MvDbObjectId MvDbDatabase::addLinetype(const MvString& name) {
  return addRecord(linetypeTable_, MvDbLinetypeTableRecord::createObject(name));
}

MvDbObjectId MvDbDatabase::addMaterial(const MvString& name) {
  return addRecord(materialTable_, MvDbMaterial::createObject(name));
}

Mvad::ErrorStatus MvDbDatabase::setUcs(const MvGeVector3d& xAxis, const MvGeVector3d& yAxis) {
  // Checked before either axis is stored, so a refused pair leaves the current space as it was.
  // The lengths do not matter, as both axes are normalised.
  if (!xAxis.isPerpendicularTo(yAxis)) return Mvad::eInvalidInput;
  Space& space = inPaperSpace_ ? paper_ : model_;
  space.ucsX = xAxis.normal();
  space.ucsY = yAxis.normal();
  return Mvad::eOk;
}

MvDbObjectId MvDbSpaceService::modelSpaceId(const MvDbDatabase* database) const { return database->model_.id; }
