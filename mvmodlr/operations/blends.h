#pragma once

// Chamfers and fillets, made in place on the body of a sub-entity index, which they reset.

#include "geometry/subent_index.h"
#include "kernel/topology.h"
#include "mv/ge/arrays.h"

// `baseDistance` is measured on the base face, if the id names a face. Ids of other things than edges are skipped.
Mvad::ErrorStatus chamferBodyEdges(SubentIndex& index, const MvDbSubentIdArray& edgeIds, const MvDbSubentId& baseFaceId,
                                   double baseDistance, double otherDistance);

// Chain by chain when there is a base face. A chain that fails is reported, and the others are still chamfered.
bool chamferEdgeGroups(const ENTITY_LIST& edges, const FACE* baseFace, double baseDistance, double otherDistance);
bool chamferEdgesPlain(const ENTITY_LIST& edges, double leftDistance, double rightDistance);

// Edges of one radius are filleted together, the smallest radius first. A group that fails is reported, and the
// others are still filleted.
Mvad::ErrorStatus filletBodyEdges(BODY* body, SubentIndex& index, const MvDbSubentIdArray& edgeIds,
                                  const MvDoubleArray& radii);
