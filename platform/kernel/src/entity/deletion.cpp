/*
 * Deletes entities together with the topology they own, and finds the root of an entity. The
 * doomed are gathered before the first delete, since the walk needs living entities, and the list
 * drops duplicates, so that none is deleted twice.
 */
#include "kernel/attrib.h"
#include "runtime/errors.h"
#include "topology/graph.h"

using namespace kernel;

namespace {

bool isLost(const ENTITY* entity) {
  const auto* topology = dynamic_cast<const TOPOLOGY*>(entity);
  return topology && topology->is_lost();
}

// What goes with the entity, apart from the geometry and attributes that each destructor releases.
void collect(ENTITY* entity, ENTITY_LIST& doomed) {
  doomed.add(entity);
  for (TOPOLOGY* owned : topologyOf(entity)) doomed.add(owned);
}

}  // namespace

outcome api_del_entity(ENTITY* entity) { return api_del_entity_list({entity}); }

outcome api_del_entity_list(const ENTITY_LIST& entities) {
  return apiCall([&] {
    ENTITY_LIST doomed;
    bool refused = false;
    for (ENTITY* entity : entities) {
      if (isLost(entity)) continue;
      ENTITY* root = rootOf(entity);
      if (root == entity) {
        collect(entity, doomed);
      } else if (entities.lookup(root) < 0) {
        // An attribute may go without its owner. Other owned entities are refused, but the rest of
        // the list is still deleted before the error is raised.
        entity_cast<ATTRIB>(entity) ? collect(entity, doomed) : void(refused = true);
      }
    }
    for (ENTITY* entity : doomed) delete entity;
    require(!refused, API_BAD_ARGUMENT, "an entity that has an owner cannot be deleted");
  });
}

outcome api_get_owner(ENTITY* entity, ENTITY*& owner) {
  owner = nullptr;
  return apiCall([&] {
    requireAlive(entity);
    owner = rootOf(entity);
  });
}
