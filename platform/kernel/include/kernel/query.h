#pragma once

#include "kernel/topology.h"

// Appends the topology of the given types (entity_type bits) that the entity is or owns, from the top down and in a
// stable order. For an edge or a vertex it also finds the edges, coedges, loops and faces that use it.
outcome api_get_entities(ENTITY* entity, ENTITY_LIST& found, int types);

inline outcome api_get_faces(ENTITY* entity, ENTITY_LIST& found) { return api_get_entities(entity, found, FACE_TYPE); }
inline outcome api_get_loops(ENTITY* entity, ENTITY_LIST& found) { return api_get_entities(entity, found, LOOP_TYPE); }
inline outcome api_get_wires(ENTITY* entity, ENTITY_LIST& found) { return api_get_entities(entity, found, WIRE_TYPE); }
inline outcome api_get_edges(ENTITY* entity, ENTITY_LIST& found) { return api_get_entities(entity, found, EDGE_TYPE); }
inline outcome api_get_coedges(ENTITY* entity, ENTITY_LIST& found) {
  return api_get_entities(entity, found, COEDGE_TYPE);
}
inline outcome api_get_vertices(ENTITY* entity, ENTITY_LIST& found) {
  return api_get_entities(entity, found, VERTEX_TYPE);
}

// The same listing for one class: `entities_of<FACE>(body)`. Empty when the listing fails.
template <class T>
std::vector<T*> entities_of(const ENTITY* entity) {
  ENTITY_LIST found;
  api_get_entities(const_cast<ENTITY*>(entity), found, T::kType);
  return found.array<T>();
}

// The transform of the body that the entity belongs to; the identity when there is none.
SPAtransf get_owner_transf(const ENTITY* entity);

// The face's surface or the edge's curve when it is of that class, else null: `equation_of<cone>(face)`.
template <class Equation>
const Equation* equation_of(const FACE* face) {
  return face && face->geometry() ? dynamic_cast<const Equation*>(&face->geometry()->equation()) : nullptr;
}

template <class Equation>
const Equation* equation_of(const EDGE* edge) {
  return edge && edge->geometry() ? dynamic_cast<const Equation*>(&edge->geometry()->equation()) : nullptr;
}

bool is_PLANE(const ENTITY* entity);
bool is_planar_face(const ENTITY* entity);
// Cylinders are cones too.
bool is_conical_face(const ENTITY* entity);
bool is_cylindrical_face(const ENTITY* entity);
bool is_spherical_face(const ENTITY* entity);
bool is_toroidal_face(const ENTITY* entity);
bool is_spline_face(const ENTITY* entity);

bool is_linear_edge(const ENTITY* entity);
bool is_circular_edge(const ENTITY* entity);
// Circles are ellipses too.
bool is_elliptical_edge(const ENTITY* entity);
bool is_intcurve_edge(const ENTITY* entity);
// Whether an edge with a curve ends where it starts.
bool is_closed_curve(const ENTITY* entity);

// Wires and no faces.
bool is_wire_body(const ENTITY* entity);
// No wires, and single-sided faces that leave no edge open.
bool is_closed_solid_body(const ENTITY* entity);

// The tight box in world coordinates. Fails for an entity that takes up no place.
outcome api_get_entity_box(ENTITY* entity, SPAposition& low, SPAposition& high);
outcome api_get_entity_box(const ENTITY_LIST& entities, SPAposition& low, SPAposition& high);

// Tight boxes in the body's own space.
SPAbox get_edge_box(const EDGE* edge);
SPAbox get_face_box(const FACE* face);
