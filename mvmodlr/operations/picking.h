#pragma once

// The faces, edges and vertices that a user points at. The view direction is of unit length.

#include "kernel/entity.h"
#include "mv/ge/arrays.h"

class BODY;

// Looks through the whole body along the line of sight through the point. The nearest vertex or edge within the
// aperture wins, and is followed by the faces that meet there. Otherwise: the faces pierced, the farthest first.
ENTITY_LIST pickAtPoint(BODY* body, const MvGePoint3d& point, const MvGeVector3d& view, double aperture);

// The edges that are seen to meet the polyline.
ENTITY_LIST edgesCrossingSelection(const MvGePoint3dArray& outline, const MvGeVector3d& view, BODY* body);

// The faces on both sides of each edge.
ENTITY_LIST facesOfEdges(const ENTITY_LIST& edges);
