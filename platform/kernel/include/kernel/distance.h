#pragma once

#include "kernel/topology.h"

// One end of the shortest line between two entities.
struct nearest_place {
  SPAposition position;  // in the world
  double t = 0;          // the parameter there, when the entity is an edge
};

outcome api_entity_entity_distance(ENTITY* first, ENTITY* second, nearest_place& on_first, nearest_place& on_second,
                                   double& distance);
// From a point in the world to the nearest point of any topology; 0 inside a solid.
outcome api_entity_point_distance(ENTITY* entity, const SPAposition& point, double& distance);
