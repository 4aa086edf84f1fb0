#pragma once

#include <memory>
#include <vector>

#include "kernel/topology.h"

// How faces lie to one another.
namespace kernel::edit {

// A copy of the face's surface with the face's normal.
std::unique_ptr<surface> outwardSurface(const FACE* face);
SPAunit_vector outwardNormal(const FACE* face, const SPAposition& point);

// Of a circular cylinder, a sphere or the tube of a torus: negative for a hollow face. Infinite for other surfaces.
double signedRadiusOf(const FACE* face);

// The point at a fraction of the edge's stretch of its curve.
SPAposition pointAlong(const EDGE* edge, double fraction);

// Whether two faces run smoothly into each other all along the edge.
bool isSmooth(const EDGE* edge);

// The way that a coedge with a curve runs at its middle.
SPAunit_vector directionAtMiddle(const COEDGE* coedge);
// Whether the two faces at the coedge form a hollow, as at the foot of a boss.
bool isConcave(const COEDGE* coedge);

// The face across an edge that has two; otherwise null.
FACE* faceAcross(const COEDGE* coedge);

// The diagonal of the box of the faces.
double sizeOf(const ENTITY* entity);

}  // namespace kernel::edit
