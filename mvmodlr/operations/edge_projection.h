#pragma once

#include "runtime/owned.h"

class plane;

// The edges' shadows on the plane, cast along its normal, as new edges in world space. An edge that is seen end-on has
// none.
OwnedEntityList projectEdgesToPlane(const ENTITY_LIST& edges, const plane& target);
