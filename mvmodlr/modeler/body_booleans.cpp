/*
 * Combines the held body with another and finds their common part. booleanOper works on a copy of
 * the held body and puts the result in its place at the end, so an error before that leaves the
 * held one as it was. checkInterference keeps the held body and can wrap the intersection in a new
 * solid.
 */
#include <utility>

#include "attributes/appearance.h"
#include "bridge/entity_bodies.h"
#include "geometry/entity_edits.h"
#include "kernel/booleans.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/db/color.h"
#include "operations/booleans.h"

namespace {

void paint(BODY* body, const MvCmColor* color) {
  if (color && !color->isNone()) setColorWhereUnset(body, *color);
}

// The result goes to the pieces as a surface, or as curves when the operands only touch.
Mvad::ErrorStatus booleanToPieces(BooleanOperation operation, BODY* tool, BODY* blank, SatVersionWord version,
                                  MvDbEntityArray& pieces) {
  OwnedEntityList results;
  const Mvad::ErrorStatus status = booleanToEntityList(operation, tool, blank, results, pieces);
  // Results become pieces before the status is returned, so a caller may receive pieces along with
  // an error.
  for (ENTITY* result : results.release()) {
    pieces.append(dbEntityFromAcisEntity(DbEntityKind::kSurface, Owned(result), version));
  }
  return status;
}

}  // namespace

Mvad::ErrorStatus KvModelerGeometryFull::booleanOper(BooleanOperation operation, const MvModelerGeometry* other,
                                                     MvDbEntityArray* pieces, const MvCmColor* color,
                                                     const MvCmColor* otherColor, bool mustKeep) {
  if (!other) return Mvad::eInvalidInput;
  const bool intersect = operation == BooleanOperation::kIntersect;
  BODY* held = singleBody();
  // Nothing intersected with anything is nothing, so the empty state is already the result.
  if (!held && intersect) return Mvad::eOk;

  Owned<BODY> tool;
  bodyFromModelerGeometry(other, tool);
  // A missing operand changes nothing in a union or subtraction, but an intersection cannot be
  // made without it.
  if (!tool) return intersect ? Mvad::eModelingFailure : Mvad::eOk;
  if (!held && operation == BooleanOperation::kUnite) {
    setBody(std::move(tool));
    return Mvad::eOk;
  }

  Owned<BODY> blank = copyBody(held);
  if (!blank) return Mvad::eModelingFailure;
  // The colours go on before the operation, while it is still plain which operand a face belongs
  // to.
  paint(blank.get(), color);
  paint(tool.get(), otherColor);
  const Status status = pieces ? booleanToPieces(operation, tool.get(), blank.get(), satVersion, *pieces)
                               : booleanWithRetry(operation, tool, blank);
  if (status != Mvad::eOk) return status;

  if (!isEmptyBody(*blank)) {
    setBody(std::move(blank));
    return Mvad::eOk;
  }
  // The test comes before clearBody, so with mustKeep the held body survives an operation that
  // would have left nothing.
  if (mustKeep) return Mvad::eEmptyResult;
  clearBody();
  return intersect ? Mvad::eNoIntersection : Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::checkInterference(const MvDbEntity* otherSolid, bool makeCommonSolid,
                                                           bool& interferes, MvDb3dSolidPtr& commonSolid) const {
  BODY* held = firstBody();
  if (!held) return Mvad::eModelingFailure;
  const Owned<BODY> other = bodyFromDbEntity(otherSolid);
  if (!other) return Mvad::eInvalidInput;

  interferes = false;
  Owned<BODY> common;
  // Both operands must outlive the call: one is still the held body and the other is deleted by
  // its owner here.
  if (!api_boolean(held, other.get(), INTERSECTION, NDBOOL_KEEP_BOTH, common.out()).ok()) return Mvad::eModelingFailure;
  interferes = common && common->lump();
  if (interferes && makeCommonSolid) {
    const MvSmartPtr<KvModelerGeometryFull> geometry = createObject();
    // The new geometry takes the body over, hence the release.
    geometry->setEntities({common.release()}, satVersion);
    geometry->fileInfo = fileInfo;
    commonSolid = MvDb3dSolid::cast(dbEntityFromModelerGeometry(DbEntityKind::kSolid, geometry));
  }
  return Mvad::eOk;
}
