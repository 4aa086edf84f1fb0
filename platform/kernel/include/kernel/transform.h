#pragma once

#include "kernel/topology.h"

// A body takes the transform after its own; any other entity, which must have no owner, has its geometry moved.
// A transform that is singular or changes angles is refused.
outcome api_transform_entity(ENTITY* entity, const SPAtransf& transform);

// Gives the body another transform, or none, and moves its geometry so that it stays where it is in the world.
outcome api_change_body_trans(BODY* body, const SPAtransf* transform = nullptr);
