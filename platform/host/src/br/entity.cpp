/*
 * Implements the handles through which callers walk a solid's topology. A handle pairs a pointer
 * to an implementation object with the file that object belongs to. Queries pass through entity(),
 * which throws on a null handle, and their raw answers are wrapped by handleOf. setSubentPath goes
 * the other way, from a database path to a handle.
 */
#include "mv/br/entity.h"

#include <utility>

#include "mv/br/topology.h"
#include "mv/db/modeler_entities.h"

namespace {

// The type must match the object, since the casts are unchecked. A type other than face, edge or
// vertex gives a handle to the whole brep.
std::unique_ptr<MvBrEntity> handleOf(MvIBrEntity* entity, MvDb::SubentType type) {
  if (!entity) return nullptr;
  if (type == MvDb::kFaceSubentType) return std::make_unique<MvBrFace>(static_cast<MvIBrFace*>(entity));
  if (type == MvDb::kEdgeSubentType) return std::make_unique<MvBrEdge>(static_cast<MvIBrEdge*>(entity));
  if (type == MvDb::kVertexSubentType) return std::make_unique<MvBrVertex>(static_cast<MvIBrVertex*>(entity));
  return std::make_unique<MvBrBrep>(entity->getBrep());
}

MvBrHit describe(const MvIBrHit& hit) {
  // The three questions have the same signature, so a member pointer selects which one to put to
  // the hit.
  const auto ask = [&](auto question) {
    MvIBrEntity* entity = nullptr;
    MvDb::SubentType type{};
    (hit.*question)(entity, type);
    return handleOf(entity, type);
  };
  MvGePoint3d point;
  hit.getPoint(point);
  return {point, ask(&MvIBrHit::getEntityHit), ask(&MvIBrHit::getEntityEntered), ask(&MvIBrHit::getEntityAssociated)};
}

MvIBrEntity* entityAt(MvIBrFile& file, const MvDbSubentId& id) {
  // A body id names the whole file, whatever its index.
  if (id.type() == MvDb::kBodySubentType) return &file;
  // An index that does not fit an int gives null; a bare cast could turn 4294967297 into 1 and
  // name the wrong entity.
  return std::in_range<int>(id.index()) ? file.getEntityAtSubentId(id.type(), static_cast<int>(id.index())) : nullptr;
}

}  // namespace

MvBrEntity::MvBrEntity(MvIBrEntity* implementation)
    : implementation_(implementation),
      file_(implementation ? dynamic_cast<MvRxObject*>(implementation->getBrep()) : nullptr) {}

MvIBrEntity& MvBrEntity::entity() const {
  if (!implementation_) throw MvError(Mvad::eUninitialisedObject);
  return *implementation_;
}

bool MvBrEntity::operator==(const MvBrEntity& other) const {
  return isNull() ? other.isNull() : implementation_->isEqualTo(other.implementation_);
}

Mvad::ErrorStatus MvBrEntity::getSubentId(MvDbSubentId& id) const {
  MvDb::SubentType type{};
  int index = 0;
  const Status status = entity().getSubentId(type, index);
  // The caller's id changes only on success.
  if (status == Mvad::eOk) id = {type, index};
  return status;
}

Mvad::ErrorStatus MvBrEntity::setSubentPath(const MvDbFullSubentPath& path) {
  if (path.objectIds().empty()) return Mvad::eNullObjectId;
  // The last id in the path is the object that holds the geometry; those before it lead there.
  const auto holder = MvDbModelerEntity::cast(path.objectIds().back().openObject());
  if (!holder) return Mvad::eWrongObjectType;

  MvBrBrep brep;
  if (const Status status = holder->getBrep(brep); status != Mvad::eOk) return status;
  MvIBrEntity* named = entityAt(brep.implementation(), path.subentId());
  if (!named) return Mvad::eInvalidIndex;
  // The last check before anything changes: each failure up to here leaves the handle as it was.
  if (!canHold(named)) return Mvad::eWrongSubentityType;
  *this = brep;
  // The assignment above took over the brep's file as well as its pointer; now only the pointer
  // moves on to the named entity.
  implementation_ = named;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvBrEntity::getPointContainment(const MvGePoint3d& point, MvBr::PointContainment& containment,
                                                  std::unique_ptr<MvBrEntity>& container) const {
  MvIBrEntity* holder = nullptr;
  MvDb::SubentType type{};
  const Status status = entity().getPointContainment(point, containment, holder, type);
  // Set whatever the status, so the caller's old container is replaced, by null when no holder was
  // found.
  container = handleOf(holder, type);
  return status;
}

Mvad::ErrorStatus MvBrEntity::getLineContainment(const MvGeLinearEnt3d& line, uint32_t numHitsWanted,
                                                 MvArray<MvBrHit>& hits) const {
  MvIBrHitArray found;
  const Status status = entity().getLineContainment(line, numHitsWanted, found);
  // Earlier hits are dropped even when the query fails.
  hits.clear();
  for (const auto& hit : found) hits.append(describe(*hit));
  return status;
}
