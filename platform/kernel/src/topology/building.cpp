/*
 * Creates vertices, loops and bodies and relinks what they are made of. A loop's coedges are
 * linked into a ring before the loop takes the first of them, and a body's faces and wires are
 * grouped by shared vertices before each group gets its lump. Plain pointers leave ownership to
 * the caller.
 */
#include "geometry/disjoint_sets.h"
#include "kernel/query.h"
#include "topology/graph.h"

namespace kernel {

VERTEX* makeVertex(const SPAposition& position) { return new VERTEX(new APOINT(position)); }

LOOP* makeLoop(std::span<const std::pair<EDGE*, REVBIT>> uses) {
  std::vector<COEDGE*> ring;
  for (const auto& [edge, sense] : uses) ring.push_back(new COEDGE(edge, sense));
  linkAsRing(ring);
  return new LOOP(ring.front());
}

void linkAsRing(std::span<COEDGE* const> coedges) {
  // The index wraps, so a single coedge becomes its own next and previous.
  for (size_t i = 0; i < coedges.size(); ++i) {
    COEDGE* next = coedges[(i + 1) % coedges.size()];
    coedges[i]->set_next(next);
    next->set_previous(coedges[i]);
  }
}

void linkAsWire(std::span<COEDGE* const> coedges) {
  struct End {
    COEDGE* coedge;
    bool isStart;
  };
  std::unordered_map<const VERTEX*, std::vector<End>> endsAt;
  for (COEDGE* coedge : coedges) {
    endsAt[coedge->start()].push_back({coedge, true});
    endsAt[coedge->end()].push_back({coedge, false});
  }
  for (const auto& [vertex, ends] : endsAt) {
    for (size_t i = 0; i < ends.size(); ++i) {
      // A lone end gets its own coedge as neighbour, two ends lead to each other, and more go
      // round in turn.
      COEDGE* neighbour = ends[(i + 1) % ends.size()].coedge;
      ends[i].isStart ? ends[i].coedge->set_previous(neighbour) : ends[i].coedge->set_next(neighbour);
    }
  }
}

std::vector<std::vector<int>> connectedGroups(std::span<TOPOLOGY* const> entities) {
  DisjointSets sets(entities.size());
  std::unordered_map<const VERTEX*, int> firstUser;
  for (int i = 0; i < std::ssize(entities); ++i) {
    // If entities 0 and 2 use one vertex, it stays mapped to 0, and 2 joins the set of 0.
    for (VERTEX* vertex : entities_of<VERTEX>(entities[i]))
      sets.join(i, firstUser.try_emplace(vertex, i).first->second);
  }
  return sets.groups();
}

Held<BODY> makeBody(std::span<FACE* const> faces, std::span<WIRE* const> wires) {
  std::vector<TOPOLOGY*> members(faces.begin(), faces.end());
  members.insert(members.end(), wires.begin(), wires.end());
  std::vector<LUMP*> lumps;
  for (const std::vector<int>& group : connectedGroups(members)) {
    ENTITY_LIST connected;
    for (int member : group) connected.add(members[member]);
    lumps.push_back(new LUMP(new SHELL(chainUp(connected.array<FACE>()), chainUp(connected.array<WIRE>()))));
  }
  return Held<BODY>(new BODY(chainUp(lumps)));
}

void reverseFace(FACE* face) {
  face->set_sense(!face->sense());
  // The sense flips the side that counts as the front, so the loops must turn with it to keep
  // their direction round the face.
  for (LOOP* loop : chain_from(face->loop())) loop->reverse();
}

}  // namespace kernel
