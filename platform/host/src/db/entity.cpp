/*
 * Gives entities their default behaviour: they have no plane, do not explode, and take layer and
 * linetype from a database.
 */
#include "mv/db/entity.h"

#include "mv/db/database.h"

MVRX_DEFINE_MEMBERS(MvDbEntity, MvDbObject);

void MvDbEntity::setDatabaseDefaults(const MvDbDatabase* database) {
  // Cleared first, so that a null database leaves no ids from an earlier one.
  properties_ = {};
  if (!database) return;
  properties_.layer = database->defaultLayerId();
  properties_.linetype = database->defaultLinetypeId();
}

Mvad::ErrorStatus MvDbEntity::explode(MvDbEntityArray&) const { return Mvad::eNotApplicable; }

Mvad::ErrorStatus MvDbEntity::getPlane(MvGePlane&, MvDb::Planarity& planarity) const {
  planarity = MvDb::kNonPlanar;
  return Mvad::eNotApplicable;
}

// Pieces inherit the properties of the entity they came from.
void MvDbEntity::appendPiece(MvDbEntityPtr piece, MvDbEntityArray& pieces) const {
  piece->setPropertiesFrom(this);
  pieces.push_back(std::move(piece));
}
