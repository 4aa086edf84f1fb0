// Single faces, edges and vertices: their ids and markers, copies of them, and their appearance.

#include <utility>

#include "attributes/appearance.h"
#include "ge/external_geometry.h"
#include "geometry/body_space.h"
#include "geometry/conversions.h"
#include "geometry/curve_entities.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/db/lines.h"
#include "mv/ge/curve.h"
#include "runtime/catch_status.h"
#include "runtime/thread_context.h"

namespace {

// The callers pass singleBody() without testing it. A missing body therefore gives eInvalidInput
// here, whereas setColor, setMaterial and setMaterialMapper give eModelingFailure for it.
Mvad::ErrorStatus removeAttributes(BODY* body, AttribKind kind) {
  return body ? removeAttribKindFromBody(body, kind) : Mvad::eInvalidInput;
}

// A missing body counts as having no attributes, so the queries need no status.
bool hasAttributes(BODY* body, AttribKind kind) { return body && bodyHasAttribKind(body, kind); }

// Reports no failure itself. An edge that cannot be converted leaves entity as it was, and
// copySubentity judges the outcome from that.
void copyEdge(EDGE* edge, MvDbEntityPtr& entity) {
  MvDbEntityPtr curve;
  if (edgeToDbCurve(edge, curve) != Mvad::eOk) return;
  // The colour is optional: an edge without one still gives a curve, which then keeps the colour
  // it was created with.
  if (MvCmColor color; getEntityColor(edge, color) == Mvad::eOk) curve->setColor(color);
  entity = std::move(curve);
}

}  // namespace

MvDbSubentId KvModelerGeometryFull::getSubentIdOf(const ENTITY* entity) const { return subentIndex.idOf(entity); }

// The methods below treat a null result as an id that does not belong to the held body.
ENTITY* KvModelerGeometryFull::getAcisEntityOf(const MvDbSubentId& id) const { return subentIndex.entityOf(id); }

Mvad::ErrorStatus KvModelerGeometryFull::getSubentPathsFromGsMarker(MvDb::SubentType type, GsMarker marker,
                                                                    MvDbFullSubentPathArray& paths,
                                                                    const MvDbObjectIdArray& objectIds) const {
  kvEnsureThreadContext();
  return getSubentPathsAtGsMarker(subentIndex, type, marker, paths, objectIds);
}

Mvad::ErrorStatus KvModelerGeometryFull::getGsMarkersFromSubentPath(const MvDbFullSubentPath& path,
                                                                    GsMarkerArray& markers) const {
  kvEnsureThreadContext();
  return getGsMarkersAtSubentPath(subentIndex, path, markers);
}

// Pass an empty entity: no branch returns a status, and the last line judges success by whether
// entity is set. A subentity that is not a face, edge or vertex, or a conversion that fails,
// leaves it as it came.
Mvad::ErrorStatus KvModelerGeometryFull::copySubentity(const MvDbSubentId& id, MvDbEntityPtr& entity) {
  ENTITY* subentity = getAcisEntityOf(id);
  if (!subentity) return Mvad::eInvalidInput;
  kvEnsureThreadContext();

  if (FACE* face = entity_cast<FACE>(subentity)) {
    // The sheet is in world coordinates.
    if (Owned<BODY> sheet; api_sheet_from_ff({&face, 1}, sheet.out()).ok())
      pieceToDbEntity({sheet.get()}, entity, false);
  } else if (EDGE* edge = entity_cast<EDGE>(subentity)) {
    copyEdge(edge, entity);
  } else if (const VERTEX* vertex = entity_cast<VERTEX>(subentity)) {
    // A vertex position is in body space and has to be transformed, unlike the sheet made for a
    // face.
    entity = MvDbPoint::createObject(pointBodyToWorld(toHost(vertex->position()), body()));
  }
  return entity ? Mvad::eOk : Mvad::eInvalidInput;
}

bool KvModelerGeometryFull::getEdgeCurves(MvArray<std::shared_ptr<MvGeCurve3d>>& curves) const {
  const auto convertAll = [&] {
    kvEnsureThreadContext();
    // The curves are gathered in a local array and appended in one step, so a conversion that
    // throws halfway leaves the caller's array as it was.
    MvArray<std::shared_ptr<MvGeCurve3d>> converted;
    for (EDGE* edge : entities().array<EDGE>()) {
      // Edges that give no curve are skipped, so positions in the result do not match edge
      // numbers: 12 edges of which one cannot be converted give 11 curves.
      if (std::shared_ptr<MvGeCurve3d> curve = edgeCurveToNativeCurve(edge)) converted.append(std::move(curve));
    }
    curves.append(std::move(converted));
  };
  return catchStatus(convertAll) == Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::removeColorAttributes() {
  return removeAttributes(singleBody(), AttribKind::kAnyColor);
}

Mvad::ErrorStatus KvModelerGeometryFull::removeMaterialAttributes() {
  return removeAttributes(singleBody(), AttribKind::kMaterial);
}

Mvad::ErrorStatus KvModelerGeometryFull::removeMaterialMapperAttributes() {
  return removeAttributes(singleBody(), AttribKind::kMapper);
}

bool KvModelerGeometryFull::hasTrueColorAttributes() const {
  // The two queries look at firstBody(), while the removals above insist on singleBody().
  return hasAttributes(firstBody(), AttribKind::kTrueColor);
}

bool KvModelerGeometryFull::hasColorAttributes() const { return hasAttributes(firstBody(), AttribKind::kHostColor); }

Mvad::ErrorStatus KvModelerGeometryFull::setSubentColor(const MvDbSubentId& id, const MvCmColor& color) {
  // The entity has to be found before subentIndex is reset below, because the id is resolved
  // through that index. The other setters that take an id keep the same order.
  ENTITY* subentity = getAcisEntityOf(id);
  if (!subentity) return Mvad::eInvalidInput;
  kvEnsureThreadContext();
  subentIndex.reset();
  return catchStatus([&] {
    setEntityColor(subentity, color);
    if (!is_FACE(subentity)) return;
    // The colour of a face also goes to its edges. Neighbouring faces share an edge, so the last
    // call decides: red on one face and then blue on the next leaves their common edge blue.
    for (EDGE* edge : entities_of<EDGE>(subentity)) setEntityColor(edge, color);
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::getSubentColor(const MvDbSubentId& id, MvCmColor& color) const {
  const ENTITY* subentity = getAcisEntityOf(id);
  if (!subentity) return Mvad::eInvalidInput;
  kvEnsureThreadContext();
  // The status of the lookup is passed on as it is, whereas getSubentMaterial and
  // getSubentMaterialMapper turn a failed lookup into eInvalidInput.
  return getEntityColor(subentity, color);
}

Mvad::ErrorStatus KvModelerGeometryFull::setSubentMaterial(const MvDbSubentId& id, const MvDbObjectId& material) {
  // Only ids of the face type are looked up. The id of an edge or vertex gives null and is refused
  // before the index is reset.
  ENTITY* face = id.type() == MvDb::kFaceSubentType ? getAcisEntityOf(id) : nullptr;
  if (!face) return Mvad::eInvalidInput;
  subentIndex.reset();
  return setEntityMaterial(face, material.handle());
}

Mvad::ErrorStatus KvModelerGeometryFull::getSubentMaterial(const MvDbSubentId& id, uint64_t& materialHandle) const {
  const ENTITY* subentity = getAcisEntityOf(id);
  if (!subentity) return Mvad::eInvalidInput;
  kvEnsureThreadContext();
  // The caller cannot tell an unknown id from a subentity whose material could not be read: both
  // give eInvalidInput.
  return getEntityMaterial(subentity, materialHandle) == Mvad::eOk ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus KvModelerGeometryFull::setSubentMaterialMapper(const MvDbSubentId& id, const MvGiMapper& mapper) {
  // Unlike setSubentMaterial, this accepts an id of any type that the index can resolve.
  ENTITY* subentity = getAcisEntityOf(id);
  if (!subentity) return Mvad::eInvalidInput;
  subentIndex.reset();
  return setEntityMapper(subentity, mapper);
}

Mvad::ErrorStatus KvModelerGeometryFull::getSubentMaterialMapper(const MvDbSubentId& id, MvGiMapper& mapper) const {
  const ENTITY* subentity = getAcisEntityOf(id);
  return subentity && getEntityMapper(subentity, mapper) == Mvad::eOk ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus KvModelerGeometryFull::setColor(const MvCmColor& color) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  subentIndex.reset();
  return setColorWhereUnset(held, color);
}

Mvad::ErrorStatus KvModelerGeometryFull::setMaterial(const MvDbObjectId& material) {
  // A null id is refused before the body is looked at, so this method cannot be used to take a
  // material away; removeMaterialAttributes does that.
  if (material.isNull()) return Mvad::eInvalidInput;
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  subentIndex.reset();
  return setMaterialOnFaces(held, material.handle());
}

Mvad::ErrorStatus KvModelerGeometryFull::setMaterialMapper(const MvGiMapper& mapper) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  subentIndex.reset();
  return setMapperOnFaces(held, mapper);
}
