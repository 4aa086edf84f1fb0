#include "kernel/transform.h"

#include <algorithm>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/twin.h"
#include "topology/graph.h"
#include "topology/links.h"

namespace kernel {
namespace {

void requireSimilarity(const SPAtransf& transform) {
  for (int i = 0; i < 3; ++i) {
    const SPAvector& row = transform.affine().row(i);
    requireUsable(row.x(), row.y(), row.z(), transform.translation().component(i), transform.scaling());
  }
  require(transform.scaling() > 1e-15 && !transform.shear(), API_BAD_ARGUMENT, "the transform does not keep shapes");
}

// Moves each point, curve and surface once, however many share it.
void moveGeometry(const std::vector<TOPOLOGY*>& entities, const SPAtransf& transform) {
  ENTITY_LIST shared;
  for (TOPOLOGY* entity : entities) {
    if (auto* face = entity_cast<FACE>(entity)) shared.add(face->geometry());
    if (auto* edge = entity_cast<EDGE>(entity)) shared.add(edge->geometry());
    if (auto* vertex = entity_cast<VERTEX>(entity)) shared.add(vertex->geometry());
  }
  for (SURFACE* geometry : shared.array<SURFACE>()) geometry->equation_for_update() *= transform;
  for (CURVE* geometry : shared.array<CURVE>()) geometry->equation_for_update() *= transform;
  for (APOINT* point : shared.array<APOINT>()) point->set_coords(point->coords() * transform);
}

// Bodies of sizes under the least are not made, so a transform may not shrink an edge in the world to such a size.
void requireNoEdgeShrunkAway(const TOPOLOGY* entity, double scaling) {
  if (scaling >= 1) return;
  const auto shrinksAway = [&](const EDGE* edge) {
    const double length = edge->length();
    return length >= kLeastSize && length * scaling < kLeastSize;
  };
  require(std::ranges::none_of(entities_of<EDGE>(entity), shrinksAway), API_BAD_ARGUMENT,
          "the transform shrinks an edge to nothing");
}

void setTransform(BODY* body, const SPAtransf& transform) {
  body->set_transform(transform.identity() ? nullptr : std::make_unique<TRANSFORM>(transform));
}

}  // namespace

void transformGeometry(TOPOLOGY* entity, const SPAtransf& transform) {
  if (transform == SPAtransf()) return;
  requireUsableGeometry(entity, transform);
  // Open CASCADE's algorithms dislike the left-handed frames that mirroring would give, and its tolerances must not
  // scale, so only a rigid motion keeps the twin.
  std::shared_ptr<Twin> twin;
  if (entity->twin() && !transform.reflect() && std::abs(transform.scaling() - 1) < 1e-14) {
    twin = std::make_shared<Twin>(entity->twin()->transformed(transform));
  }
  moveGeometry(topologyOf(entity), transform);
  // The file's tolerance is a length in the body's own space, which has now been scaled.
  if (BODY* body = entity_cast<BODY>(entity))
    body->set_stored_tolerance(body->stored_tolerance() * transform.scaling());
  if (transform.reflect()) {
    for (LOOP* loop : entities_of<LOOP>(entity)) loop->reverse();
  }
  entity->twin() = twin;
}

void changeTransform(BODY* body, const SPAtransf& transform) {
  const SPAtransf current = get_owner_transf(body);
  if (current != transform) transformGeometry(body, current * transform.inverse());
  setTransform(body, transform);
}

}  // namespace kernel

using namespace kernel;

outcome api_transform_entity(ENTITY* entity, const SPAtransf& transform) {
  return apiCall([&] {
    auto* top = dynamic_cast<TOPOLOGY*>(entity);
    requireAlive(top);
    requireSimilarity(transform);
    require(!top->owner(), API_BAD_ARGUMENT, "a part of an entity cannot be transformed alone");
    requireNoEdgeShrunkAway(top, transform.scaling());
    BODY* body = entity_cast<BODY>(top);
    if (!body) return transformGeometry(top, transform);
    const SPAtransf combined = get_owner_transf(body) * transform;
    requireSimilarity(combined);
    requireUsableGeometry(body, combined);
    setTransform(body, combined);
  });
}

outcome api_change_body_trans(BODY* body, const SPAtransf* transform) {
  return apiCall([&] {
    requireAlive(body);
    const SPAtransf wanted = transform ? *transform : SPAtransf();
    requireSimilarity(wanted);
    requireSimilarity(get_owner_transf(body));
    changeTransform(body, wanted);
  });
}
