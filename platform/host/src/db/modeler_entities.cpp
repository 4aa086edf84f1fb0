/*
 * Wraps a model held by an MvModelerGeometry object in entities for solids, bodies, regions and
 * surfaces. Most methods test isNull and then pass the question on to geometry_. The modeler is
 * found at run time, by class name or as a service, so making geometry fails when none is
 * registered. Copies are made by writing the model to a memory stream and reading it back, and
 * explode and convertToRegion work on such a copy.
 */
#include "mv/db/modeler_entities.h"

#include "mv/db/geometry_service.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/modeler_geometry.h"
#include "mv/ge/plane.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/error.h"
#include "mv/rx/stream.h"

MVRX_DEFINE_MEMBERS(MvDbModelerEntity, MvDbEntity);
MVRX_DEFINE_MEMBERS(MvDb3dSolid, MvDbModelerEntity);
MVRX_DEFINE_MEMBERS(MvDbBody, MvDbModelerEntity);
MVRX_DEFINE_MEMBERS(MvDbRegion, MvDbModelerEntity);
MVRX_DEFINE_MEMBERS(MvDbSurface, MvDbModelerEntity);
MVRX_DEFINE_MEMBERS(MvDbPlaneSurface, MvDbSurface);
MVRX_DEFINE_MEMBERS(MvDbNurbSurface, MvDbSurface);

namespace {

MvRxServiceProvider<MvDbGeometryService> geometryService;

}  // namespace

MvModelerGeometryPtr mvdbCreateModelerGeometry() {
  const MvRxClass* geometryClass = mvrxFindMvRxClass("KvModelerGeometryFull");
  // Throws where createFromCurves returns the same code as a status, so callers that report by
  // status must expect an exception here.
  if (!geometryClass) throw MvError(Mvad::eNotProvided);
  return mvrxCheckedCast<MvModelerGeometry>(geometryClass->create().get());
}

MvDbModelerEntity::MvDbModelerEntity() = default;

MvDbModelerEntity::MvDbModelerEntity(const MvDbModelerEntity& other)
    : MvDbEntity(other), geometry_(other.copyOfGeometry()) {}

MvDbModelerEntity& MvDbModelerEntity::operator=(const MvDbModelerEntity& other) {
  // Done first because it can throw, and this entity is still unchanged then. Assigning an entity
  // to itself works too, since the copy is complete before the old geometry is let go.
  geometry_ = other.copyOfGeometry();
  MvDbEntity::operator=(other);
  return *this;
}

MvDbModelerEntity::~MvDbModelerEntity() = default;

MvModelerGeometryPtr MvDbModelerEntity::copyOfGeometry() const {
  // An empty entity copies to null, so callers test isNull before they use the result.
  if (isNull()) return nullptr;
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  throwOnFailure(writeGeometry(stream.get(), kSab700));
  // Writing leaves the stream at its end, where the read below would find nothing.
  stream->rewind();
  MvModelerGeometryPtr copy = mvdbCreateModelerGeometry();
  throwOnFailure(copy->readSat(stream.get(), nullptr, true));
  return copy;
}

MvModelerGeometry& MvDbModelerEntity::ensureGeometry() {
  if (!geometry_) geometry_ = mvdbCreateModelerGeometry();
  return *geometry_;
}

// Takes over the object itself, not a copy of its model. Null empties the entity.
void MvDbModelerEntity::setGeometry(MvModelerGeometry* geometry) { geometry_ = geometry; }

// An entity is empty without a geometry object and also with one that holds no model. Once this is
// false, geometry_ can be used without a further test.
bool MvDbModelerEntity::isNull() const { return !geometry_ || geometry_->isNull(); }

Mvad::ErrorStatus MvDbModelerEntity::getBrep(MvBrBrep& brep) const {
  if (isNull()) return Mvad::eUninitialisedObject;
  return geometry_->attachBrep(brep) ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus MvDbModelerEntity::readGeometry(MvStreamBuf* stream) {
  if (!stream) return Mvad::eInvalidInput;
  MvModelerGeometryPtr geometry = mvdbCreateModelerGeometry();
  const Mvad::ErrorStatus status = geometry->readSat(stream, nullptr, true);
  // The stream is read into a fresh object that replaces the old one on success, so a bad stream
  // does not cost the entity its model.
  if (status == Mvad::eOk) geometry_ = std::move(geometry);
  return status;
}

Mvad::ErrorStatus MvDbModelerEntity::writeGeometry(MvStreamBuf* stream, SatVersionWord version) const {
  if (!stream) return Mvad::eInvalidInput;
  return isNull() ? Mvad::eNothingToWrite : geometry_->writeSat(stream, version, true);
}

Mvad::ErrorStatus MvDbModelerEntity::transformBy(const MvGeMatrix3d& matrix) {
  if (!matrix.isUniScaledOrtho()) return Mvad::eNotApplicable;
  // An empty entity has nothing to move and still reports success, unlike getGeomExtents, which
  // reports it as uninitialised.
  if (!isNull()) geometry_->transformBy(matrix);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbModelerEntity::getGeomExtents(MvDbExtents& extents) const {
  return isNull() ? Mvad::eUninitialisedObject : geometry_->getGeomExtents(extents);
}

Mvad::ErrorStatus MvDbModelerEntity::explode(MvDbEntityArray& pieces) const {
  MvDbEntityArray made;
  // Breaks up a copy, so this entity keeps its model whatever the modeler does to the one it
  // explodes. The results gather in a list of their own, and a failure adds nothing to pieces.
  if (isNull() || !copyOfGeometry()->explode(made)) return Mvad::eNotApplicable;
  for (const MvDbEntityPtr& piece : made) appendPiece(piece, pieces);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbModelerEntity::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  // An empty entity and one without a plane get the same answer, kNonPlanar with eNotApplicable.
  if (isNull() || geometry_->getPlane(plane) != Mvad::eOk) return MvDbEntity::getPlane(plane, planarity);
  planarity = MvDb::kPlanar;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbRegion::createFromCurves(const MvDbEntityArray& curves, MvDbEntityArray& regions) {
  const MvModelerGeometryCreatorPtr creator = mvrxCreateService<MvModelerGeometryCreator>();
  if (!creator) return Mvad::eNotProvided;
  MvModelerGeometryArray geometries;
  const Mvad::ErrorStatus status = creator->createRegions(curves, geometries);
  // Runs whatever the status is, so the caller may receive regions together with an error and has
  // to look at both.
  for (const MvModelerGeometryPtr& geometry : geometries) {
    const MvDbRegionPtr region = createObject();
    region->setGeometry(geometry.get());
    regions.push_back(region);
  }
  return status;
}

Mvad::ErrorStatus MvDbRegion::getNormal(MvGeVector3d& normal) const {
  MvGePlane plane;
  MvDb::Planarity planarity;
  const Mvad::ErrorStatus status = getPlane(plane, planarity);
  // The caller's normal is written on success alone.
  if (status == Mvad::eOk) normal = plane.normal();
  return status;
}

Mvad::ErrorStatus MvDbSurface::convertToRegion(MvDbEntityArray& regions) const {
  if (isNull()) return Mvad::eUninitialisedObject;
  MvDbEntityArray made;
  const Mvad::ErrorStatus status = copyOfGeometry()->convertToRegions(made);
  // Unlike createFromCurves, hands over no regions on failure.
  if (status != Mvad::eOk) return status;
  for (const MvDbEntityPtr& region : made) appendPiece(region, regions);
  return Mvad::eOk;
}

Mvad::ErrorStatus mvdbExplodeRegion(const MvDbRegion* region, MvDbEntityArray& curves) {
  return region ? region->explode(curves) : Mvad::eInvalidInput;
}
