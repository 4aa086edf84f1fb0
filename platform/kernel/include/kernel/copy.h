#pragma once

#include "kernel/topology.h"

// Copies carry the attributes, and list their entities in the order of the original.

outcome api_copy_body(BODY* body, BODY*& copy);

// Copies the entity and what it owns, without its owners, in world coordinates.
outcome api_down_copy_entity(ENTITY* entity, ENTITY*& copy);

// Appends a copy of each entity, made as by `api_copy_body` or `api_down_copy_entity`.
outcome api_copy_entity_list(const ENTITY_LIST& entities, ENTITY_LIST& copies);
