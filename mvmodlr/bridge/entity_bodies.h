#pragma once

// Between the three forms of a shape: a host entity, the modeler geometry behind it, and a kernel body.

#include "kernel/topology.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/modeler_geometry.h"
#include "runtime/owned.h"

// A new KvModelerGeometryFull: empty, or holding the entities.
MvModelerGeometryPtr createModelerGeometryFull();
MvModelerGeometryPtr createModelerGeometryFull(OwnedEntityList entities, SatVersionWord version);

// The geometry behind a solid, region, body or surface. Any other entity has none and takes none.
MvModelerGeometryPtr modelerGeometryOf(const MvDbEntity* entity);
void setModelerGeometryOf(MvDbEntity* entity, MvModelerGeometry* geometry);

// A copy of the geometry's one body. A geometry of another implementation gives it through its stored form.
Mvad::ErrorStatus bodyFromModelerGeometry(const MvModelerGeometry* geometry, Owned<BODY>& body);

// The same for a solid, region, body or surface. The short form answers null where the other fails.
Mvad::ErrorStatus bodyFromDbEntity(const MvDbEntity* entity, Owned<BODY>& body);
Owned<BODY> bodyFromDbEntity(const MvDbEntity* entity);

// A new host entity around the geometry or the kernel entity; null for an unknown kind.
MvDbEntityPtr dbEntityFromModelerGeometry(DbEntityKind kind, const MvModelerGeometryPtr& geometry);
MvDbEntityPtr dbEntityFromAcisEntity(DbEntityKind kind, Owned<ENTITY> entity, SatVersionWord version);

MvDb3dSolidPtr newSolid(Owned<BODY> body, SatVersionWord version);
