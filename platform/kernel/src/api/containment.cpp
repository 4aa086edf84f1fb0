/*
 * Answers where a point lies relative to an entity, and what a ray hits. Each query is first
 * carried from the world into the space of the entity's body, together with its lengths and
 * tolerances, and then put to the entity's Locator. The point functions share one relation and
 * differ only in what they read from it. Ray parameters are scaled back to world lengths at the
 * end.
 */
#include "kernel/containment.h"

#include <algorithm>

#include <Precision.hxx>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/locator.h"
#include "topology/graph.h"

using namespace kernel;

namespace {

// Takes what is given in the world into the own space of an entity's body.
class BodySpace {
 public:
  explicit BodySpace(const ENTITY* entity) {
    requireAlive(entity);
    fromWorld_ = get_owner_transf(entity).inverse();
  }

  SPAposition point(const SPAposition& world) const {
    requireUsable(world.x(), world.y(), world.z());
    return world * fromWorld_;
  }
  SPAunit_vector direction(const SPAunit_vector& world) const {
    // A unit vector has length 1 and one made from nothing has length 0, so anything between the
    // two serves as the limit.
    require(world.len() > 0.5, API_BAD_ARGUMENT, "the ray has no direction");
    return world * fromWorld_;
  }
  // The factor from world lengths to the body's: 0.5 for a body that its transform doubles.
  double scale() const { return fromWorld_.scaling(); }
  double tolerance() const { return std::max(SPAresabs * scale(), Precision::Confusion()); }

 private:
  SPAtransf fromWorld_;
};

// Stored data written to few digits puts vertices off their faces by about the last digit, and its file says how far
// apart positions may be and still be one; a point that near a face is on it.
double storedToleranceOf(const ENTITY* entity) {
  const auto* body = entity_cast<BODY>(rootOf(entity));
  return body ? body->stored_tolerance() : 0;
}

// The search for a holder within tolerance goes first, so a point close to the boundary is on it
// even if the body also encloses it. A point held by the entity itself is inside, but one held by
// a part of it, or by a vertex, is on the boundary.
point_entity_rel relationOf(const SPAposition& worldPoint, ENTITY* entity) {
  const BodySpace space(entity);
  const SPAposition point = space.point(worldPoint);
  const Locator& locator = Locator::of(entity);
  if (TOPOLOGY* holder = locator.holderOf(point, std::max(space.tolerance(), storedToleranceOf(entity))))
    return {holder == entity && !is_VERTEX(entity) ? point_inside : point_boundary, holder};
  if (locator.encloses(point)) return {point_inside, rootOf(entity)};
  return {};
}

}  // namespace

outcome api_ptent_rel(const SPAposition& point, ENTITY* entity, point_entity_rel& relation) {
  return apiCall([&] { relation = relationOf(point, entity); });
}

outcome api_point_in_body(const SPAposition& point, BODY* body, point_containment& containment) {
  return apiCall([&] { containment = relationOf(point, body).rel_type; });
}

outcome api_point_in_face(const SPAposition& point, FACE* face, point_face_containment& containment) {
  return apiCall([&] {
    const ENTITY* holder = relationOf(point, face).entity;
    // The holder says more than the relation's type here: the face itself means inside, an edge or
    // vertex of it means boundary.
    containment = !holder ? point_outside_face : holder == face ? point_inside_face : point_boundary_face;
  });
}

outcome api_ray_fire(ENTITY* target, const ray& fired, entity_hit_list& hits) {
  return apiCall([&] {
    const BodySpace space(target);
    require(isUsable(fired.radius) && fired.radius >= 0, API_BAD_ARGUMENT, "the ray's radius makes no sense");
    const HalfLine line{space.point(fired.root_point), space.direction(fired.direction)};
    hits = Locator::of(target).hitsOf(line, fired.radius * space.scale(), space.tolerance());
    // Sorting must come before the cut, or nearer hits could be lost. Hits at equal parameters
    // keep the locator's order, and a max_hits of zero or less keeps all.
    std::ranges::stable_sort(hits, {}, &entity_hit::ray_param);
    if (fired.max_hits > 0 && fired.max_hits < std::ssize(hits)) hits.resize(fired.max_hits);
    // In a doubled body a hit at world distance 10 is found at 5, and 5 / 0.5 gives 10 again.
    for (entity_hit& hit : hits) hit.ray_param /= space.scale();
  });
}

outcome api_shell_external(SHELL* shell, shell_type& type) {
  return apiCall([&] {
    requireAlive(shell);
    type = typeOf(shell);
  });
}
