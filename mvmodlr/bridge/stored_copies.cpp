/*
 * A shape is written to a memory stream and read back into a new object, so the result shares no
 * kernel entities with its source. The functions for regions build on modelerGeometryFromEntities,
 * except the one for surfaces, which lets the geometry service write and read. Each new object is
 * assigned to the caller's pointer only once it is complete.
 */
#include "bridge/stored_copies.h"

#include <utility>

#include "bridge/entity_bodies.h"
#include "mv/db/geometry_service.h"
#include "mv/rx/stream.h"
#include "storage/sat_stream.h"

Mvad::ErrorStatus modelerGeometryFromEntities(MvModelerGeometryPtr& geometry, const ENTITY_LIST& entities,
                                              SatVersionWord word, const FileInfo& info, bool kernelReads) {
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  if (const auto status = writeEntitiesToStream(entities, stream.get(), word, info, true); status != Mvad::eOk)
    return status;
  MvModelerGeometryPtr copy = createModelerGeometryFull();
  // Reading into `copy` keeps a half-read geometry away from the caller.
  if (const auto status = copy->readSat(stream.get(), nullptr, kernelReads); status != Mvad::eOk) return status;
  geometry = std::move(copy);
  return Mvad::eOk;
}

Mvad::ErrorStatus modelerGeometryRegion(MvDbRegionPtr& region, const ENTITY_LIST& entities, SatVersionWord word,
                                        const FileInfo& info) {
  MvModelerGeometryPtr geometry;
  const Mvad::ErrorStatus status = modelerGeometryFromEntities(geometry, entities, word, info);
  // An error leaves `region` as it was, and the status tells the caller.
  if (status == Mvad::eOk) region = MvDbRegion::cast(dbEntityFromModelerGeometry(DbEntityKind::kRegion, geometry));
  return status;
}

Mvad::ErrorStatus regionFromBody(MvDbRegionPtr& region, ENTITY* body, SatVersionWord word, const FileInfo& info) {
  // The braces make a list of one entity, which does not take the body over.
  return body ? modelerGeometryRegion(region, {body}, word, info) : Mvad::eInvalidInput;
}

Mvad::ErrorStatus regionFromSurface(MvDbRegionPtr& region, const MvDbSurface* surface) {
  if (!surface) return Mvad::eInvalidInput;
  const auto& service = mvrxService<MvDbGeometryService>();
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  if (const auto status = service.writeSurfaceGeometry(surface, stream.get(), 0); status != Mvad::eOk) return status;
  stream->rewind();
  MvDbRegionPtr copy = MvDbRegion::createObject();
  // What was written as a surface is read as a region, so the read fails if the region cannot take
  // that shape.
  if (const auto status = service.readRegionGeometry(copy.get(), stream.get()); status != Mvad::eOk) return status;
  region = std::move(copy);
  return Mvad::eOk;
}
