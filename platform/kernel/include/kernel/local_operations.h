#pragma once

#include <span>

#include "kernel/topology.h"

// Edits of solids and sheets in place. Arguments are in world coordinates, and faces must be of one body. The result
// must stay in the box from `low` to `high`, and is refused when any two of its faces cross, however remote.

// These give faces new surfaces, and their neighbours grow or shrink to meet them. A fillet beside such a face keeps
// its radius and goes along. Faces and edges may vanish only under an offset, or a move that amounts to one.
outcome api_offset_faces(std::span<FACE* const> faces, double distance, const SPAposition& low,
                         const SPAposition& high);
outcome api_move_faces(std::span<FACE* const> faces, const SPAtransf& transform, const SPAposition& low,
                       const SPAposition& high);
// Turns each face about its trace in the plane through `point` across `direction`, until it makes `angle` with that
// direction. A positive angle takes material away on the side that the direction points to. Smooth neighbours that
// cannot go along as fillets are tapered too.
outcome api_taper_faces(std::span<FACE* const> faces, const SPAposition& point, const SPAunit_vector& direction,
                        double angle, const SPAposition& low, const SPAposition& high);
// Whether the faces on either side of the edge run on into one another without a crease, so that a taper of one may
// take the other along. So it is also taken when that cannot be told.
bool is_smooth_edge(const EDGE* edge);

// Closes the gap in a solid by growing the neighbours. The floor of a hole and the top of a boss go with their walls.
outcome api_remove_faces(std::span<FACE* const> faces, const SPAposition& low, const SPAposition& high);

// Offsets every face, outwards for a positive distance.
outcome api_offset_body(BODY* body, double distance, const SPAposition& low, const SPAposition& high);

// Leaves a wall on every face of a solid but the open ones: outside it for a positive thickness, else inside.
outcome api_hollow_body(BODY* body, std::span<FACE* const> openFaces, double thickness, const SPAposition& low,
                        const SPAposition& high);

// Makes a sheet a solid that lies in front of it, behind it for a negative thickness, or half on either side.
// Unless `approximate` is set, a face whose offset would have to be fitted is refused.
outcome api_sheet_thicken(BODY* sheet, double thickness, bool bothSides, const SPAposition& low,
                          const SPAposition& high, bool approximate);
