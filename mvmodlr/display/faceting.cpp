/*
 * Compares the refinement attached to each entity with the one that the settings ask for, and
 * meshes again when they differ or a mesh is gone. The attached refinement is the record of what
 * the meshes were made for, so the two must change together. updateFacets runs the whole path, and
 * releaseFacets drops both meshes and record.
 */
#include "display/faceting.h"

#include <algorithm>

#include "display/facet_settings.h"
#include "kernel/query.h"

namespace {

constexpr double kCoarseNormalTol = 12.5;

// An entity without faces passes on its refinement alone, which is why facetEntities attaches one
// to it as well. Otherwise it would make every later check fail.
bool isFaceted(ENTITY* entity, const REFINEMENT& refinement) {
  refinement_ptr used;
  api_get_entity_refinement(entity, used);
  return used && used->same(refinement) &&
         std::ranges::all_of(entities_of<FACE>(entity), [](const FACE* face) { return af_query(face) != nullptr; });
}

}  // namespace

refinement_ptr makeRefinement(const FacetSettings& settings, facet_options_expert& options) {
  refinement_ptr refinement;
  if (!api_create_refinement(refinement).ok()) return nullptr;
  refinement->set_normal_tol(settings.normalTol);
  refinement->set_surface_tol(settings.surfaceTol);
  refinement->set_max_edge_length(settings.maxEdgeLength);
  refinement->set_grid_aspect_ratio(settings.gridAspectRatio);
  refinement->set_max_grid_lines(settings.maxGridLines);
  refinement->set_min_u_grid_lines(settings.minUGridLines);
  refinement->set_min_v_grid_lines(settings.minVGridLines);
  refinement->set_grid_mode(settings.gridMode);
  refinement->set_adjust_mode(settings.adjustMode);
  refinement->set_triang_mode(settings.triangMode);

  // The comparison is strict: the default of 15 degrees relaxes the options, while 12.5 leaves
  // them as the caller made them.
  if (settings.normalTol > kCoarseNormalTol) {
    options.set_check_and_generate_pcurves(false);
    options.set_do_narrow_region_repair(false);
    options.set_allow_special_case(true);
  }
  return refinement;
}

bool needsRefacet(const ENTITY_LIST& entities, const REFINEMENT& refinement) {
  return !std::ranges::all_of(entities, [&](ENTITY* entity) { return isFaceted(entity, refinement); });
}

// Works on the whole list without asking which entities are up to date, so one stale entity has
// all of them meshed again.
bool facetEntities(const ENTITY_LIST& entities, const refinement_ptr& refinement, const facet_options_expert& options) {
  MESH_MANAGER* previous = nullptr;
  api_get_mesh_manager(previous);
  LINKED_MESH_MANAGER manager;
  // The kernel now points to a local object. The previous manager must be back in place before
  // this function returns, so the loop has no early exit.
  api_set_mesh_manager(&manager);
  bool complete = true;
  for (ENTITY* entity : entities) {
    refinement_ptr held;
    api_get_entity_refinement(entity, held);
    api_set_entity_refinement(entity, refinement);
    if (entities_of<FACE>(entity).empty() || api_facet_entity(entity, options).ok()) continue;
    // A request that is refused leaves the meshes that the entity holds, and what they were made for.
    api_set_entity_refinement(entity, held);
    complete = false;
  }
  api_set_mesh_manager(previous);
  return complete;
}

bool updateFacets(const ENTITY_LIST& entities, const FacetSettings& settings) {
  facet_options_expert options;
  const refinement_ptr refinement = makeRefinement(settings, options);
  // The order matters: a null refinement answers false before it is dereferenced, and meshes that
  // still fit answer true without any faceting.
  return refinement && (!needsRefacet(entities, *refinement) || facetEntities(entities, refinement, options));
}

void releaseFacets(const ENTITY_LIST& entities) {
  for (ENTITY* entity : entities) {
    api_delete_entity_facets(entity);
    api_set_entity_refinement(entity, nullptr);
  }
}
