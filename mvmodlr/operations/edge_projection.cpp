/*
 * Casts the bounded curve of each edge onto a plane and collects new edges, silently leaving out
 * any edge that has no curve or shadow or that the kernel fails on.
 */
#include "operations/edge_projection.h"

#include <optional>

#include "kernel/bounded_curve.h"
#include "kernel/edges.h"
#include "runtime/api_block.h"

OwnedEntityList projectEdgesToPlane(const ENTITY_LIST& edges, const plane& target) {
  OwnedEntityList shadows;
  for (const EDGE* edge : edges.array<EDGE>()) {
    // One block per edge, so that a kernel error costs only that edge's shadow.
    apiBlock([&] {
      const std::optional<bounded_curve> stretch = get_bounded_curve(edge);
      const std::optional<bounded_curve> shadow = stretch ? stretch->project_to_plane(target) : std::nullopt;
      if (EDGE* made = nullptr; shadow && api_make_edge_from_curve(shadow->get_curve(), made).ok()) shadows.add(made);
    });
  }
  return shadows;
}
