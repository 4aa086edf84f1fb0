// The held body taken apart into new host entities.

#include <utility>
#include <vector>

#include "bridge/entity_bodies.h"
#include "bridge/stored_copies.h"
#include "geometry/body_queries.h"
#include "geometry/curve_entities.h"
#include "geometry/single_face.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "modeler/modeler_geometry_full.h"
#include "runtime/thread_context.h"

namespace {

// An edge that does not convert is left out without a report, so the array can grow by fewer
// entries than there are edges.
void edgesToDbCurves(const std::vector<EDGE*>& edges, MvDbEntityArray& curves) {
  for (EDGE* edge : edges) {
    if (MvDbEntityPtr curve; edgeToDbCurve(edge, curve) == Mvad::eOk) curves.append(std::move(curve));
  }
}

// A null face, or one without geometry, counts as not curved, so the result of singleFaceOf can be
// passed in unchecked.
bool isCurved(const FACE* face) { return face && face->geometry() && !is_planar_face(face); }

}  // namespace

MvSmartPtr<KvModelerGeometryFull> KvModelerGeometryFull::geometryOfCopies(const ENTITY_LIST& pieces) const {
  MvModelerGeometryPtr geometry;
  if (modelerGeometryFromEntities(geometry, pieces, satVersion, fileInfo) != Mvad::eOk) return nullptr;
  return mvrxCheckedCast<KvModelerGeometryFull>(geometry.get());
}

// Works on a copy of the pieces. A copy classified as a region stays a region. Otherwise a single
// face becomes a surface if it is curved or if the body it came from is a sheet, and the rest
// becomes a general body.
bool KvModelerGeometryFull::pieceToDbEntity(const ENTITY_LIST& pieces, MvDbEntityPtr& entity, bool place) const {
  kvEnsureThreadContext();
  const auto geometry = pieces.empty() ? nullptr : geometryOfCopies(pieces);
  if (!geometry) return false;
  if (MvGeMatrix3d toWorld; place && getTransform(toWorld)) geometry->transformBy(toWorld);
  geometry->markFacesDoubleSided();

  const BodyKind kind = geometry->getBodyKind();
  if (kind == BodyKind::kNone) return false;
  const FACE* face = singleFaceOf(geometry->body());
  // getBodyKind without a receiver asks the body being exploded, while kind above belongs to the
  // copied piece.
  const bool isSurface = face && (getBodyKind() == BodyKind::kSheet || isCurved(face));
  const DbEntityKind otherwise = isSurface ? DbEntityKind::kSurface : DbEntityKind::kBody;
  entity = dbEntityFromModelerGeometry(kind == BodyKind::kRegion ? DbEntityKind::kRegion : otherwise, geometry);
  return true;
}

// Converts just two kinds: a solid whose only face is curved, such as a full sphere, and a sheet.
// For other kinds entity is not assigned, and since the result is read from it, the caller must
// pass an empty pointer.
bool KvModelerGeometryFull::bodyToDbEntity(BODY* whole, MvDbEntityPtr& entity) const {
  // The copy has the body's transform, so it is in its place already.
  const auto geometry = geometryOfCopies({whole});
  if (!geometry) return false;
  const BodyKind kind = getBodyKind();
  if (kind == BodyKind::kSolid && isCurved(singleFaceOf(geometry->body()))) {
    geometry->markFacesDoubleSided();
    entity = dbEntityFromModelerGeometry(DbEntityKind::kSurface, geometry);
  } else if (kind == BodyKind::kSheet) {
    geometry->reservedOp85(true);
    entity = dbEntityFromModelerGeometry(DbEntityKind::kBody, geometry);
  }
  return static_cast<bool>(entity);
}

// The held body loses its faces one by one here, which is why the caller lists them beforehand.
// bodyChanged has to follow each successful removal, before the piece is converted.
void KvModelerGeometryFull::explodeFaces(const std::vector<FACE*>& faces, MvDbEntityArray& entities) {
  for (FACE* face : faces) {
    OwnedEntityList pieces;
    if (api_unhook_faces({face}, pieces).ok()) bodyChanged();
    if (MvDbEntityPtr entity; pieceToDbEntity(pieces, entity, true)) entities.append(std::move(entity));
  }
}

// The whole body is converted only if no edge gave a curve. The array may hold earlier entries, so
// growth is measured: with 3 entries on entry and one converted edge the size is 4, the body step
// is skipped and the result is true.
bool KvModelerGeometryFull::explodeOnlyFace(BODY* whole, MvDbEntityArray& entities) const {
  const size_t before = entities.size();
  edgesToDbCurves(entities_of<EDGE>(singleFaceOf(whole)), entities);
  if (MvDbEntityPtr entity; entities.size() == before && bodyToDbEntity(whole, entity)) entities.append(entity);
  return entities.size() > before;
}

// A region yields its edges only and reports success even if none converts. For other kinds the
// faces come first, then the wires, and only the single-face path can make the result false.
bool KvModelerGeometryFull::explode(MvDbEntityArray& entities) {
  BODY* held = firstBody();
  if (!held) return false;
  if (getBodyKind() == BodyKind::kRegion) {
    edgesToDbCurves(entities_of<EDGE>(held), entities);
    return true;
  }

  bool exploded = true;
  if (const std::vector<FACE*> faces = entities_of<FACE>(held); faces.size() == 1) {
    exploded = explodeOnlyFace(held, entities);
  } else {
    explodeFaces(faces, entities);
  }
  for (const WIRE* wire : entities_of<WIRE>(held)) edgesToDbCurves(entities_of<EDGE>(wire), entities);
  return exploded;
}

Mvad::ErrorStatus KvModelerGeometryFull::convertToRegions(MvDbEntityArray& regions) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;

  ENTITY_LIST converted;
  const plane* common = nullptr;
  for (FACE* face : entities_of<FACE>(held)) {
    const plane* flat = equation_of<plane>(face);
    if (!flat) continue;
    // The first flat face sets the plane that later ones must share. Faces without a plane
    // equation are passed over and stay in the body.
    if (!common) common = flat;
    if (!samePlane(*common, *flat)) return Mvad::eNonCoplanarGeometry;

    Owned<BODY> sheet;
    MvDbRegionPtr region;
    if (!api_sheet_from_ff({&face, 1}, sheet.out()).ok()) return Mvad::eModelingFailure;
    if (const Status status = regionFromBody(region, sheet.get(), satVersion, fileInfo); status != Mvad::eOk)
      return status;
    regions.append(region);
    converted.add(face);
  }

  // The faces leave the body only when all of them have become regions.
  OwnedEntityList pieces;
  return converted.empty() ? Mvad::eOk : finishEdit(api_unhook_faces(converted, pieces));
}
