#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/wires.h"
#include "support/kernel_bodies.h"

namespace {

// The edges of the body that end at the vertex, in the body's order, found the slow way.
std::vector<ENTITY*> edgesEndingAt(BODY* body, const VERTEX* vertex) {
  std::vector<ENTITY*> edges;
  for (EDGE* edge : entities_of<EDGE>(body)) {
    if (edge->start() == vertex || edge->end() == vertex) edges.push_back(edge);
  }
  return edges;
}

std::vector<ENTITY*> listed(ENTITY* entity, int type) {
  ENTITY_LIST found;
  check_outcome(api_get_entities(entity, found, type));
  return {found.begin(), found.end()};
}

VERTEX* vertexAt(BODY* body, const SPAposition& position) {
  for (VERTEX* vertex : entities_of<VERTEX>(body)) {
    if (same_point(vertex->position(), position)) return vertex;
  }
  return nullptr;
}

void expectEveryVertexListsItsEdgesInOrder(BODY* body) {
  for (VERTEX* vertex : entities_of<VERTEX>(body)) EXPECT_EQ(listed(vertex, EDGE_TYPE), edgesEndingAt(body, vertex));
}

// What a listing from a vertex or an edge holds, found the slow way: the entity itself and the ends of an edge, then
// each edge at it with every owner of each of its coedges, in the body's order.
std::vector<ENTITY*> usersTheSlowWay(BODY* body, ENTITY* start, int types) {
  ENTITY_LIST found;
  auto* edgeStart = dynamic_cast<EDGE*>(start);
  if (types & start->identity(1)) found.add(start);
  if (edgeStart && (types & VERTEX_TYPE)) found.add(ENTITY_LIST{edgeStart->start(), edgeStart->end()});
  std::vector<ENTITY*> edges{start};
  if (auto* vertex = dynamic_cast<VERTEX*>(start)) edges = edgesEndingAt(body, vertex);
  for (ENTITY* each : edges) {
    auto* edge = static_cast<EDGE*>(each);
    if (types & EDGE_TYPE) found.add(edge);
    COEDGE* coedge = edge->coedge();
    do {
      for (ENTITY* owner = coedge; owner; owner = owner->owner()) {
        if (owner->identity(1) & types) found.add(owner);
      }
      coedge = coedge->partner();
    } while (coedge && coedge != edge->coedge());
  }
  return {found.begin(), found.end()};
}

}  // namespace

// Listing from a vertex or an edge climbs no higher than the types asked for need, and finds what the whole climb
// finds.
TEST(Listing, FromAVertexOrAnEdgeFindsEveryOwnerOfTheTypesAsked) {
  const Body drilled = combined(made([](BODY*& body) { return api_make_cuboid(4, 4, 2, body); }), SUBTRACTION,
                                made([](BODY*& body) { return api_make_frustum(4, 1, 1, 1, body); }));
  const std::vector<ENTITY*> starts = [&] {
    std::vector<ENTITY*> all;
    for (VERTEX* vertex : entities_of<VERTEX>(drilled.get())) all.push_back(vertex);
    for (EDGE* edge : entities_of<EDGE>(drilled.get())) all.push_back(edge);
    return all;
  }();
  ASSERT_GT(starts.size(), 20u);
  for (const int types :
       std::initializer_list<int>{LOOP_TYPE, FACE_TYPE, COEDGE_TYPE | SHELL_TYPE, EDGE_TYPE | LUMP_TYPE,
                                  LOOP_TYPE | FACE_TYPE | BODY_TYPE, VERTEX_TYPE | EDGE_TYPE | FACE_TYPE}) {
    for (ENTITY* start : starts) {
      EXPECT_EQ(listed(start, types), usersTheSlowWay(drilled.get(), start, types))
          << "types " << types << ", from " << start->type_name();
    }
  }
}

// A vertex's edges are found once for the whole body; an edit that adds an edge at a vertex must be seen.
TEST(Listing, TheEdgesAtAVertexFollowTheBodyThroughAnEdit) {
  const Body box = made([](BODY*& body) { return api_make_cuboid(2, 2, 2, body); });
  VERTEX* corner = vertexAt(box.get(), {1, 1, 1});
  ASSERT_NE(corner, nullptr);
  expectEveryVertexListsItsEdgesInOrder(box.get());
  EXPECT_EQ(listed(corner, EDGE_TYPE).size(), 3u);
  EXPECT_EQ(listed(corner, LOOP_TYPE).size(), 3u);

  const std::array<SPAposition, 2> diagonal{SPAposition(1, 1, 1), SPAposition(-1, -1, 1)};
  const std::array<double, 1> straight{0};
  const Body cut = made([&](BODY*& body) { return api_make_kwire({0, 0, 1}, diagonal, straight, body); });
  check_outcome(api_imprint(cut.get(), box.get()));
  ASSERT_EQ(vertexAt(box.get(), {1, 1, 1}), corner);
  expectEveryVertexListsItsEdgesInOrder(box.get());
  EXPECT_EQ(listed(corner, EDGE_TYPE).size(), 4u);
  EXPECT_EQ(listed(corner, LOOP_TYPE).size(), 4u);
}
