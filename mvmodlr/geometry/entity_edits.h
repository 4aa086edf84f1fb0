#pragma once

// Copying, moving and deleting whole kernel entities.

#include <span>

#include "kernel/copy.h"
#include "kernel/topology.h"
#include "runtime/owned.h"

struct MvGeMatrix3d;

// Null when there is nothing to copy or the kernel fails.
Owned<BODY> copyBody(BODY* body);

// The entity and what it owns, in world coordinates; null likewise.
template <class T>
Owned<T> downCopyOf(T* entity) {
  ENTITY* copy = nullptr;
  api_down_copy_entity(entity, copy);
  return Owned<T>(static_cast<T*>(copy));
}

// Moves the geometry itself, so that a body has no transform afterwards. False leaves the entity as it was, also for a
// matrix that stretches or shears.
bool transformEntity(ENTITY* entity, const MvGeMatrix3d& matrix);
// A body only records the move in its transform.
bool transformEntityOnly(ENTITY* entity, const MvGeMatrix3d& matrix);

bool reverseBody(BODY* body);

// For entities that no Owned holds. They skip null and always answer true.
bool deleteEntity(ENTITY* entity);
bool deleteEntityList(const ENTITY_LIST& entities);
bool deleteEntities(std::span<ENTITY* const> entities);
