/*
 * Forwards the host's requests for modeler geometry to free functions that do the work and hand
 * back a status or an object. Reading and writing SAT goes through inThreadContext, while regions
 * and entity conversion are passed straight on. No state is kept between calls.
 */
#include "module/creator_service.h"

#include "bridge/entity_bodies.h"
#include "bridge/sat_exchange.h"
#include "operations/regions.h"
#include "runtime/catch_status.h"
#include "runtime/thread_context.h"

KV_DEFINE_MEMBERS(MvKvModelerCreatorImpl, MvModelerGeometryCreator);

MvRxObjectPtr MvKvModelerCreatorImpl::pseudoConstructor() {
  // The thread context is set up first, so that it exists before the service object is made.
  kvEnsureThreadContext();
  return createObject();
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::createFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream,
                                                        bool kernelReads) {
  // The lambda refers to the parameters by reference, so it has to finish before this method
  // returns.
  return inThreadContext([&] { return readGeometriesFromSat(geometries, stream, kernelReads); });
}

// The host's data layer writes the joined file whoever is asked to.
Mvad::ErrorStatus MvKvModelerCreatorImpl::saveEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream,
                                                            SatVersionWord version, bool /*kernelWrites*/) {
  return inThreadContext([&] { return writeEntitiesToSat(entities, stream, version); });
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::saveGeometriesToSat(const MvModelerGeometryArray& geometries,
                                                              MvStreamBuf* stream, SatVersionWord version,
                                                              bool kernelWrites) {
  return inThreadContext([&] { return writeGeometriesToSat(geometries, stream, version, kernelWrites); });
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region,
                                                       bool splitAtIntersections) {
  // The leading :: picks the free function. Without it the name would find this method, which
  // would call itself without end.
  return ::createRegion(curves, region, splitAtIntersections);
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                                                        MvArray<MvDbEntityArray>* boundaries) {
  return ::createRegions(curves, regions, boundaries);
}

// The entity stays the caller's when no database entity takes it over.
MvDbEntityPtr MvKvModelerCreatorImpl::createFromAcisEntity(DbEntityKind kind, ENTITY* entity, SatVersionWord version) {
  // Both ends of the range are accepted. Any other kind returns before the entity is put into an
  // Owned, so nothing here touches it.
  if (kind < DbEntityKind::kBody || kind > DbEntityKind::kNurbSurface) return nullptr;
  return dbEntityFromAcisEntity(kind, Owned<ENTITY>(entity), version);
}
