#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "kernel/topology.h"

// Operations on the entity graph alone. They raise kernel errors.
namespace kernel {

struct EntityDeleter {
  void operator()(ENTITY* entity) const { api_del_entity(entity); }
};

// Owns an entity that has no owner in the graph.
template <class T>
using Held = std::unique_ptr<T, EntityDeleter>;

// Refuses an entity that is null or lost.
void requireAlive(const ENTITY* entity);

ENTITY* rootOf(const ENTITY* entity);
// The body that the entity is or belongs to. Refuses an entity that has none.
BODY* bodyOf(const ENTITY* entity);

// The entity and the topology below it, from the top down, each once.
std::vector<TOPOLOGY*> topologyOf(const ENTITY* entity);
// The ring of the edge's coedges.
std::vector<COEDGE*> coedgesOf(const EDGE* edge);

// Whether the shell's single-sided faces bound a volume.
bool isClosed(const SHELL* shell);

// The copy of each entity that has been copied.
using Copies = std::unordered_map<const ENTITY*, ENTITY*>;

// Copies the entities and what they own, in their own space. What they share, the copies share.
Copies copyDown(std::span<TOPOLOGY* const> tops);
Held<BODY> copyOf(const BODY* body);
// Copies of faces of one body, in its space, as a body.
Held<BODY> copyFaces(std::span<FACE* const> faces);

// Moves the geometry of the entity and of what it owns.
void transformGeometry(TOPOLOGY* entity, const SPAtransf& transform);
// Makes `transform` the body's own, keeping the body where it is in the world.
void changeTransform(BODY* body, const SPAtransf& transform);

void reverseFace(FACE* face);

VERTEX* makeVertex(const SPAposition& position);
// A ring of new coedges.
LOOP* makeLoop(std::span<const std::pair<EDGE*, REVBIT>> uses);
void linkAsRing(std::span<COEDGE* const> coedges);
// Links coedges into rings at the vertices where they meet, as a wire holds them.
void linkAsWire(std::span<COEDGE* const> coedges);
// The positions of the entities that hang together through shared vertices.
std::vector<std::vector<int>> connectedGroups(std::span<TOPOLOGY* const> entities);
// A body with one lump for each connected group of the faces and wires, which have no owner yet.
Held<BODY> makeBody(std::span<FACE* const> faces, std::span<WIRE* const> wires = {});

// Chains the entities through `set_next` and answers the first.
template <class T>
T* chainUp(const std::vector<T*>& entities) {
  for (size_t i = 0; i < entities.size(); ++i)
    entities[i]->set_next(i + 1 < entities.size() ? entities[i + 1] : nullptr);
  return entities.empty() ? nullptr : entities.front();
}

}  // namespace kernel
