#pragma once

// Keeps the meshes on the faces of a list of entities in step with the facet settings.

#include "kernel/faceter.h"

struct FacetSettings;

// A mesh of its own, and the face that it was copied from.
struct FaceMeshRecord {
  LINKED_MESH mesh;
  FACE* face = nullptr;
};

inline std::shared_ptr<FaceMeshRecord> makeFaceMeshRecord(const LINKED_MESH& mesh, FACE* face) {
  return std::make_shared<FaceMeshRecord>(FaceMeshRecord{mesh, face});
}

// Null when the kernel can make none. Coarse settings also relax the options.
refinement_ptr makeRefinement(const FacetSettings& settings, facet_options_expert& options);

// False when every entity was faceted with an equal refinement and every face still has its mesh.
bool needsRefacet(const ENTITY_LIST& entities, const REFINEMENT& refinement);
// False when a face cannot be meshed; the others have their meshes all the same.
bool facetEntities(const ENTITY_LIST& entities, const refinement_ptr& refinement, const facet_options_expert& options);
// The three steps above.
bool updateFacets(const ENTITY_LIST& entities, const FacetSettings& settings);

void releaseFacets(const ENTITY_LIST& entities);

// Whether a machine with that much memory can afford to keep meshes between draws; 0 stands for an unknown amount.
constexpr bool canKeepFacets(uint64_t memory) {
  constexpr uint64_t kRoomForMeshes = uint64_t{200} << 20;
  return memory == 0 || memory / 2 >= kRoomForMeshes;
}
