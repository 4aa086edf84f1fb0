#pragma once

// Where points and rays meet entities, and on which side of a loop or a shell the material is. All is in world
// coordinates. An entity stands for itself and what it owns.

#include <vector>

#include "kernel/topology.h"

enum point_containment { point_inside = 0, point_boundary = 1, point_outside = 2 };
enum point_face_containment { point_outside_face = 0, point_inside_face = 1, point_boundary_face = 2 };

// Only closed shells have an inside: a point on a sheet or a wire is on the boundary.
outcome api_point_in_body(const SPAposition& point, BODY* body, point_containment& containment);

// A point off the face's surface is outside.
outcome api_point_in_face(const SPAposition& point, FACE* face, point_face_containment& containment);

struct point_entity_rel {
  point_containment rel_type = point_outside;
  // The vertex, else the edge, else the face that the point is on; the body for a point within a volume.
  ENTITY* entity = nullptr;
};

// The inside of a face is what its edges bound, that of an edge lies between its vertices, and that of a shell is
// the space that it encloses.
outcome api_ptent_rel(const SPAposition& point, ENTITY* entity, point_entity_rel& relation);

struct ray {
  SPAposition root_point;
  SPAunit_vector direction;
  double radius = 0;
  int max_hits = 0;  // 0 for all
};

struct entity_hit {
  ENTITY* entity = nullptr;  // a FACE, an EDGE or a VERTEX
  double ray_param = 0;      // the distance from the ray's root
};

using entity_hit_list = std::vector<entity_hit>;

// Fills `hits`, nearest first, with the faces that the ray pierces and the edges and vertices that come within its
// radius. Each place gives one hit: a vertex rather than its edges, an edge rather than its faces.
outcome api_ray_fire(ENTITY* target, const ray& fired, entity_hit_list& hits);

// A separation runs round a closed surface, in the direction named, or is the point in which such a surface ends.
enum loop_type {
  loop_unknown = 0,
  loop_periphery = 1,
  loop_hole = 2,
  loop_u_separation = 3,
  loop_v_separation = 4,
  loop_uv_separation = 5,
  loop_pole_separation = 6,
};

outcome api_loop_type(LOOP* loop, loop_type& type);

enum shell_type { shell_void = 0, shell_peripheral = 1, shell_open = 2 };

outcome api_shell_external(SHELL* shell, shell_type& type);
