#pragma once

// What a host does with a solid day to day. A step that fails throws.

#include <cstddef>

#include "support/solids.h"

// The number of polygons.
size_t drawShaded(const Geometry& geometry);
// The number of vertices.
size_t exportMesh(const Geometry& geometry);
// The number of visible and hidden curves, seen along the direction.
size_t projectAlong(const Geometry& geometry, const MvGeVector3d& direction);
// The number of coedges, counted through faces and loops. Every face and edge is asked for its id.
size_t walkBrep(const Geometry& geometry);
// The number of edges and loops met, walking round every vertex.
size_t walkRoundVertices(const Geometry& geometry);
Geometry savedAndRestored(const Geometry& geometry);
