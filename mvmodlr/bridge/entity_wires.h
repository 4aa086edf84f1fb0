#pragma once

// Wire bodies, sheets and solids from host entities.

#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "runtime/owned.h"

class MvDbPolyline;

// Joins the edges into wires and unites those into one body. A wire that will not unite goes to `leftovers`, or is
// deleted when there is no such list. A failure leaves `wire` as it was.
Mvad::ErrorStatus wireBodiesFromEdges(OwnedEntityList edges, Owned<BODY>& wire, ENTITY_LIST* leftovers = nullptr);

Mvad::ErrorStatus wireBodyFromEntity(const MvDbEntity* entity, Owned<BODY>& wire, ENTITY_LIST* leftovers = nullptr);
// A point gives a wire of one vertex.
Mvad::ErrorStatus wireBodyFromPointOrEntity(const MvDbEntity* entity, Owned<BODY>& wire);
Mvad::ErrorStatus wireBodyFromPolyline(const MvDbPolyline* polyline, Owned<BODY>& wire);

// These two append a wire body for each entity, and none when they fail.

// A surface that is not one planar face is passed over, and one whose outline makes no wire throws MvError.
Mvad::ErrorStatus sectionBodiesFromEntities(const MvDbEntityArray& sections, ENTITY_LIST& wires);
// An entity without edges gives an empty body, and a polyline that makes no wire throws MvError.
Mvad::ErrorStatus wireBodiesFromEntities(const MvDbEntityArray& entities, ENTITY_LIST& wires);

// A copy of the entity's body as a double-sided sheet, or as a solid that faces outwards. A closed planar curve gives
// a sheet too. Null when the entity cannot be what is asked for.
Owned<BODY> bodyFromEntity(const MvDbEntity* entity, bool solid);
