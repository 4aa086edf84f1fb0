#include <gtest/gtest.h>

#include <array>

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

}  // namespace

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
