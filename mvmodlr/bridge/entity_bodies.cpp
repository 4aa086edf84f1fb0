/*
 * Reading goes from host entity to modeler geometry to kernel body. A chain of casts picks the
 * geometry service call for the entity's class, and the body is then copied from the geometry, or
 * restored from its stored form when there is no body to copy. Building goes the other way: kernel
 * entities are handed to a new modeler geometry, which a service setter attaches to a new host
 * entity. Readers hand out bodies that the caller owns, while builders consume the kernel entities
 * they are given.
 */
#include "bridge/entity_bodies.h"

#include <utility>

#include "bridge/entity_holder.h"
#include "geometry/entity_edits.h"
#include "mv/db/geometry_service.h"
#include "mv/rx/stream.h"
#include "runtime/catch_status.h"
#include "storage/sat_stream.h"

namespace {

const MvDbGeometryService& geometryService() { return mvrxService<MvDbGeometryService>(); }

Mvad::ErrorStatus bodyFromStoredForm(const MvModelerGeometry& geometry, Owned<BODY>& body) {
  const auto stream = MvMemoryStream::createNew();
  if (const auto status = geometry.writeSat(stream.get(), kSab700, true); status != Mvad::eOk) return status;
  // Writing leaves the position at the end, so the restore would otherwise find nothing to read.
  stream->rewind();

  OwnedEntityList restored;
  FileInfo info;
  restoreEntitiesFromStream(restored, stream.get(), kSab700, info);
  // Exactly one entity is accepted, and it must be a BODY. Two bodies, or a lone face, give
  // eInvalidInput and leave `body` untouched.
  if (restored.count() != 1 || !is_BODY(restored.first())) return Mvad::eInvalidInput;
  // The list gives up ownership here, or the body would be deleted along with `restored`.
  body.reset(entity_cast<BODY>(restored.release().first()));
  return Mvad::eOk;
}

// `attach` is a pointer to one of the service's setters, so one template serves each entity class.
// The object comes from the class descriptor, and the checked cast gives it the type that the
// setter takes.
template <class Entity, class Attach>
MvDbEntityPtr newEntity(Attach attach, const MvModelerGeometryPtr& geometry) {
  const auto entity = mvrxCheckedCast<Entity>(Entity::desc()->create().get());
  (geometryService().*attach)(entity.get(), geometry.get());
  return entity;
}

}  // namespace

// Through the host, which knows the class by name: it is built on this folder.
MvModelerGeometryPtr createModelerGeometryFull() { return mvdbCreateModelerGeometry(); }

MvModelerGeometryPtr createModelerGeometryFull(OwnedEntityList entities, SatVersionWord version) {
  MvModelerGeometryPtr geometry = createModelerGeometryFull();
  // The reference cast throws std::bad_cast if the geometry is no KvEntityHolder. It is evaluated
  // before the argument, so the entities still have an owner in that case.
  dynamic_cast<KvEntityHolder&>(*geometry).setEntities(entities.release(), version);
  return geometry;
}

MvModelerGeometryPtr modelerGeometryOf(const MvDbEntity* entity) {
  if (const auto solid = MvDb3dSolid::cast(entity)) return geometryService().getSolidGeometry(solid.get());
  if (const auto region = MvDbRegion::cast(entity)) return geometryService().getRegionGeometry(region.get());
  if (const auto body = MvDbBody::cast(entity)) return geometryService().getBodyGeometry(body.get());
  if (const auto surface = MvDbSurface::cast(entity)) return geometryService().getSurfaceGeometry(surface.get());
  return nullptr;
}

void setModelerGeometryOf(MvDbEntity* entity, MvModelerGeometry* geometry) {
  if (const auto solid = MvDb3dSolid::cast(entity)) geometryService().setSolidGeometry(solid.get(), geometry);
  if (const auto region = MvDbRegion::cast(entity)) geometryService().setRegionGeometry(region.get(), geometry);
  if (const auto body = MvDbBody::cast(entity)) geometryService().setBodyGeometry(body.get(), geometry);
  if (const auto surface = MvDbSurface::cast(entity)) geometryService().setSurfaceGeometry(surface.get(), geometry);
}

Mvad::ErrorStatus bodyFromModelerGeometry(const MvModelerGeometry* geometry, Owned<BODY>& body) {
  // The old body is replaced before anything can fail, so a failed call leaves null and not a
  // stale shape.
  body = geometry ? copyBody(geometry->body()) : nullptr;
  if (body) return Mvad::eOk;
  if (!geometry) return Mvad::eInvalidInput;
  return catchStatus([&] { return bodyFromStoredForm(*geometry, body); });
}

Mvad::ErrorStatus bodyFromDbEntity(const MvDbEntity* entity, Owned<BODY>& body) {
  // The temporary geometry pointer lives until the call returns, which keeps the geometry alive
  // while its body is copied.
  return bodyFromModelerGeometry(modelerGeometryOf(entity).get(), body);
}

Owned<BODY> bodyFromDbEntity(const MvDbEntity* entity) {
  Owned<BODY> body;
  // The status can be dropped because `body` stays null on failure.
  bodyFromDbEntity(entity, body);
  return body;
}

MvDbEntityPtr dbEntityFromModelerGeometry(DbEntityKind kind, const MvModelerGeometryPtr& geometry) {
  using Service = MvDbGeometryService;
  switch (kind) {
    case DbEntityKind::kBody: return newEntity<MvDbBody>(&Service::setBodyGeometry, geometry);
    case DbEntityKind::kSolid: return newEntity<MvDb3dSolid>(&Service::setSolidGeometry, geometry);
    case DbEntityKind::kRegion: return newEntity<MvDbRegion>(&Service::setRegionGeometry, geometry);
    case DbEntityKind::kSurface: return newEntity<MvDbSurface>(&Service::setSurfaceGeometry, geometry);
    case DbEntityKind::kNurbSurface: return newEntity<MvDbNurbSurface>(&Service::setSurfaceGeometry, geometry);
  }
  // Reached only with a value outside the enumerators above.
  return nullptr;
}

MvDbEntityPtr dbEntityFromAcisEntity(DbEntityKind kind, Owned<ENTITY> entity, SatVersionWord version) {
  return dbEntityFromModelerGeometry(kind, createModelerGeometryFull(OwnedEntityList({entity.release()}), version));
}

MvDb3dSolidPtr newSolid(Owned<BODY> body, SatVersionWord version) {
  return MvDb3dSolid::cast(dbEntityFromAcisEntity(DbEntityKind::kSolid, std::move(body), version));
}
