#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kernel/topology.h"

// Makes a wire body of each group of edges whose ends meet within SPAresabs, in the order of their first edges. The
// edges may come in any order and direction, and must have no owner; on success they belong to the bodies. A wire
// runs the way of its first edge.
outcome api_make_ewires(std::span<EDGE* const> edges, std::vector<BODY*>& bodies);
// The same for edges that must make one wire.
outcome api_make_ewire(std::span<EDGE* const> edges, BODY*& body);

// Lines and arcs from point to point, closed when the last is the first. A bulge is the tangent of a quarter of the
// angle of the arc that starts at its point, positive counter-clockwise about the normal.
outcome api_make_kwire(const SPAunit_vector& normal, std::span<const SPAposition> points,
                       std::span<const double> bulges, BODY*& body);

// These take a wire or a body of wires, and measure in the world.

// Succeeds when no wire has a free end.
outcome api_closed_wire(const ENTITY* wire);
outcome api_wire_len(const ENTITY* wire, double& length);
// Fails with WIRE_SELF_INTERSECTS when edges meet, or an edge meets itself, anywhere but at the joint of two ends.
outcome api_check_wire_self_inters(const ENTITY* wire);
// Whether some plane holds it, as is so for a straight one.
bool is_planar_wire(const ENTITY* wire);

// The one plane, in the world, that holds the entity's faces and edges; nothing for an entity that is straight or
// lies in none. Its root is the centroid of the edges. It faces as the first face does; without faces, the edges run
// counter-clockwise about it.
std::optional<plane> get_plane_from_entity(const ENTITY* entity);
