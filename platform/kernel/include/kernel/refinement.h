#pragma once

#include <cstdint>
#include <memory>

#include "kernel/outcome.h"

// Whether the inside of a face gets a grid of points, and how far towards its edges.
enum AF_GRID_MODE : uint32_t { AF_GRID_NONE = 0, AF_GRID_INTERIOR = 1, AF_GRID_TO_EDGES = 2, AF_GRID_ONE_DIR = 3 };
// Which points may be moved to improve the triangles.
enum AF_ADJUST_MODE : uint32_t { AF_ADJUST_NONE = 0, AF_ADJUST_NON_GRID = 1, AF_ADJUST_ALL = 2 };
// Whether facets are cut into triangles.
enum AF_TRIANG_MODE : uint32_t { AF_TRIANG_NONE = 0, AF_TRIANG_ALL = 1 };

// How finely the faceter and the hidden-line functions approximate curved faces. A limit of 0 is no limit.
class REFINEMENT {
 public:
  // The largest angle, in degrees, between the surface normals at the corners of one facet.
  double get_normal_tol() const { return normal_tol_; }
  void set_normal_tol(double degrees) { normal_tol_ = degrees; }

  // The largest distance of a facet from its surface. Below 0, the size of the body sets it.
  double get_surface_tol() const { return surface_tol_; }
  void set_surface_tol(double distance) { surface_tol_ = distance; }

  double get_max_edge_length() const { return max_edge_length_; }
  void set_max_edge_length(double length) { max_edge_length_ = length; }

  void set_grid_aspect_ratio(double ratio) { grid_aspect_ratio_ = ratio; }

  uint32_t get_max_grid_lines() const { return max_grid_lines_; }
  void set_max_grid_lines(uint32_t count) { max_grid_lines_ = count; }

  uint32_t get_min_u_grid_lines() const { return min_u_grid_lines_; }
  void set_min_u_grid_lines(uint32_t count) { min_u_grid_lines_ = count; }

  uint32_t get_min_v_grid_lines() const { return min_v_grid_lines_; }
  void set_min_v_grid_lines(uint32_t count) { min_v_grid_lines_ = count; }

  void set_grid_mode(AF_GRID_MODE mode) { grid_mode_ = mode; }

  void set_adjust_mode(AF_ADJUST_MODE mode) { adjust_mode_ = mode; }

  void set_triang_mode(AF_TRIANG_MODE mode) { triang_mode_ = mode; }

  // Whether every setting is equal.
  bool same(const REFINEMENT& other) const { return *this == other; }

 private:
  bool operator==(const REFINEMENT&) const = default;

  double normal_tol_ = 15;
  double surface_tol_ = -1;
  double max_edge_length_ = 0;
  double grid_aspect_ratio_ = 0;
  uint32_t max_grid_lines_ = 512;
  uint32_t min_u_grid_lines_ = 0;
  uint32_t min_v_grid_lines_ = 0;
  AF_GRID_MODE grid_mode_ = AF_GRID_INTERIOR;
  AF_ADJUST_MODE adjust_mode_ = AF_ADJUST_NONE;
  AF_TRIANG_MODE triang_mode_ = AF_TRIANG_ALL;
};

// Threads and entities share refinements; dropping the pointer releases one's use.
using refinement_ptr = std::shared_ptr<REFINEMENT>;

outcome api_create_refinement(refinement_ptr& refinement);

// The calling thread's refinement for entities that have none of their own. Setting null restores the standard one.
outcome api_get_default_refinement(refinement_ptr& refinement);
outcome api_set_default_refinement(refinement_ptr refinement);

class ENTITY;

// The refinement that a body or other topology has of its own; null for none.
outcome api_get_entity_refinement(ENTITY* entity, refinement_ptr& refinement);
outcome api_set_entity_refinement(ENTITY* entity, refinement_ptr refinement);
