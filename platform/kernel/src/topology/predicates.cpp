/*
 * Tells what shape or form an entity has. The face and edge tests cast the entity to the class
 * they need and look for an equation of one kind, while the body tests judge by the faces, wires
 * and shells found below the body. None of them changes the entity or keeps state.
 */
#include <algorithm>

#include "kernel/query.h"
#include "topology/graph.h"

bool is_PLANE(const ENTITY* entity) {
  const auto* geometry = entity_cast<SURFACE>(entity);
  return geometry && is_plane(geometry->equation());
}

bool is_planar_face(const ENTITY* entity) { return equation_of<plane>(entity_cast<FACE>(entity)) != nullptr; }

bool is_conical_face(const ENTITY* entity) { return equation_of<cone>(entity_cast<FACE>(entity)) != nullptr; }

// A cylinder is held as a cone whose cylinder() is true, so the same face also passes
// is_conical_face.
bool is_cylindrical_face(const ENTITY* entity) {
  const auto* equation = equation_of<cone>(entity_cast<FACE>(entity));
  return equation && equation->cylinder();
}

bool is_spherical_face(const ENTITY* entity) { return equation_of<sphere>(entity_cast<FACE>(entity)) != nullptr; }

bool is_toroidal_face(const ENTITY* entity) { return equation_of<torus>(entity_cast<FACE>(entity)) != nullptr; }

bool is_spline_face(const ENTITY* entity) { return equation_of<spline>(entity_cast<FACE>(entity)) != nullptr; }

bool is_linear_edge(const ENTITY* entity) { return equation_of<straight>(entity_cast<EDGE>(entity)) != nullptr; }

// A circle is a special ellipse, so an edge that passes here also passes is_elliptical_edge.
bool is_circular_edge(const ENTITY* entity) {
  const auto* equation = equation_of<ellipse>(entity_cast<EDGE>(entity));
  return equation && equation->circular();
}

bool is_elliptical_edge(const ENTITY* entity) { return equation_of<ellipse>(entity_cast<EDGE>(entity)) != nullptr; }

bool is_intcurve_edge(const ENTITY* entity) { return equation_of<intcurve>(entity_cast<EDGE>(entity)) != nullptr; }

// Compares positions, so two different vertices at one place also close the edge.
bool is_closed_curve(const ENTITY* entity) {
  const auto* edge = entity_cast<EDGE>(entity);
  return edge && edge->geometry() && same_point(edge->start_pos(), edge->end_pos());
}

bool is_wire_body(const ENTITY* entity) {
  return is_BODY(entity) && entities_of<FACE>(entity).empty() && !entities_of<WIRE>(entity).empty();
}

bool is_closed_solid_body(const ENTITY* entity) {
  if (!is_BODY(entity) || !entities_of<WIRE>(entity).empty()) return false;
  const std::vector<SHELL*> shells = entities_of<SHELL>(entity);
  // all_of is true of an empty range, so without the first check a body with no shells would count
  // as closed.
  return !shells.empty() && std::ranges::all_of(shells, kernel::isClosed);
}
