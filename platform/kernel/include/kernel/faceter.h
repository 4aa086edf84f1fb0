#pragma once

// Triangle meshes of faces. A body keeps its meshes until its shape or its scale changes.

#include <array>
#include <memory>
#include <vector>

#include "kernel/refinement.h"
#include "kernel/topology.h"

// In the space of the face's body. Faces that share an edge have their nodes along it at exactly the same places.
struct LINKED_MESH {
  struct node {
    SPAposition position;
    SPAunit_vector normal;
  };
  // Counter-clockwise about the face's normal.
  using polygon = std::array<int, 3>;

  void transform(const SPAtransf& transform);

  std::vector<node> nodes;
  std::vector<polygon> polygons;
};

// Receives the meshes that the faceter makes.
class MESH_MANAGER {
 public:
  virtual ~MESH_MANAGER() = default;
  virtual void save_mesh_output(FACE* face, LINKED_MESH mesh) = 0;
};

// Attaches each to its face.
class LINKED_MESH_MANAGER final : public MESH_MANAGER {
 public:
  void save_mesh_output(FACE* face, LINKED_MESH mesh) override;
};

// The calling thread's manager, which is borrowed. At first there is none.
outcome api_get_mesh_manager(MESH_MANAGER*& manager);
outcome api_set_mesh_manager(MESH_MANAGER* manager);

// Work that a caller who wants only a coarse mesh lets the faceter leave out. This faceter has none of it to do:
// its faces always have parameter curves, and its edges are cut finely enough for narrow regions.
struct facet_options_expert {
  void set_check_and_generate_pcurves(bool on) { check_and_generate_pcurves = on; }
  void set_do_narrow_region_repair(bool on) { do_narrow_region_repair = on; }
  void set_allow_special_case(bool on) { allow_special_case = on; }

  bool check_and_generate_pcurves = true;
  bool do_narrow_region_repair = true;
  bool allow_special_case = false;
};

// Meshes the entity's faces, by its own refinement or else the thread's, and gives the meshes to the mesh manager.
// Distances are those of the world. It fails when a face cannot be meshed, but still delivers the others.
outcome api_facet_entity(ENTITY* entity, const facet_options_expert& options = {});

outcome api_delete_entity_facets(ENTITY* entity);

// The mesh attached to the face, or null.
std::shared_ptr<const LINKED_MESH> af_query(const FACE* face);
