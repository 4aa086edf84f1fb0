/*
 * Ties the host's B-rep objects to the held body. attachBrep creates one brepFile on first use and
 * gives the same one to later B-reps. bindBrEntity checks that a sub-entity path fits the class of
 * the B-rep object before storing the path in it.
 */
#include "br/brep_file.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/br/brep_service.h"
#include "mv/br/topology.h"
#include "mv/db/entity.h"
#include "runtime/catch_status.h"

namespace {

// The kind of sub-entity that a B-rep class stands for, if it is one that a path can name.
std::optional<MvDb::SubentType> subentTypeOf(const MvBrEntity* entity) {
  if (dynamic_cast<const MvBrBrep*>(entity)) return MvDb::kBodySubentType;
  if (dynamic_cast<const MvBrFace*>(entity)) return MvDb::kFaceSubentType;
  if (dynamic_cast<const MvBrEdge*>(entity)) return MvDb::kEdgeSubentType;
  if (dynamic_cast<const MvBrVertex*>(entity)) return MvDb::kVertexSubentType;
  return std::nullopt;
}

}  // namespace

bool KvModelerGeometryFull::attachBrep(MvBrBrep& brep) {
  const Status status = catchStatus([&] {
    BODY* held = singleBody();
    if (!brepFile) {
      brepFile = MvRxObjectImpl<MvSpaBrFile>::createObject();
      brepFile->setEntity(held, brepFile.get());
    }
    mvrxService<MvBrService>().setBrepImplementation(brep, brepFile.get());
  });
  return status == Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryBase::bindBrEntity(MvBrEntity& entity, const MvDbFullSubentPath& path) {
  const std::optional<MvDb::SubentType> type = subentTypeOf(&entity);
  if (!type) return Mvad::eNotApplicable;
  if (path.objectIds().empty()) return Mvad::eNullObjectId;
  if (!mvrxCheckedCast<MvDbEntity>(path.objectIds().back().openObject().get())) return Mvad::eInvalidInput;

  const MvDbSubentId& id = path.subentId();
  // Index 0 is accepted for a whole body only. This test precedes the type test: an edge object
  // given a face path gets eInvalidIndex for index 0 but eWrongSubentityType for index 3.
  if (type != MvDb::kBodySubentType && id.index() == 0) return Mvad::eInvalidIndex;
  if (type != id.type()) return Mvad::eWrongSubentityType;
  return entity.setSubentPath(path) == Mvad::eOk ? Mvad::eOk : Mvad::eInvalidInput;
}
