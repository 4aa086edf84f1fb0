#pragma once

// Between edges and bounded curves.

#include "geometry/stretches.h"
#include "topology/graph.h"

namespace kernel {

// In the body's own space, with the direction and parameters of the edge or coedge. Refuses an edge without a curve.
bounded_curve stretchOf(const EDGE* edge);
bounded_curve stretchOf(const COEDGE* coedge);

// The same in the world, for each edge that has a curve. One that has coedges runs the way of its first.
Stretches worldStretchesOf(const ENTITY* entity);

// How far the edge's curve ends from its vertices, in the body's own space. Stored data written to few digits and
// intersections make it miss them.
double endGapOf(const EDGE* edge);
// The widest of those among the entity's edges, in the world. Edges that a vertex joins meet within twice that.
double widestEndGapOf(const ENTITY* entity);

EDGE* makeEdge(const bounded_curve& stretch, VERTEX* start, VERTEX* end);
// With vertices of its own. Refuses a stretch that is no longer than SPAresabs.
Held<EDGE> makeEdge(const bounded_curve& stretch);

// The edges that the list holds. Refuses any other entry, an edge that has an owner, and one without a curve.
std::vector<EDGE*> requireFreeEdges(const ENTITY_LIST& edges);

}  // namespace kernel
