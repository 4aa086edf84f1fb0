#pragma once

// What kind of shape a body is, and the planes and points that it offers. All are in the body's own space.

#include "mv/db/modeler_types.h"
#include "mv/ge/arrays.h"
#include "mv/rx/status.h"

class BODY;
class EDGE;
class ENTITY;
class MvGePlane;
class plane;

BodyKind classifyBody(BODY* body);
bool isPlanarRegion(BODY* body);

// Whichever way they face.
bool samePlane(const plane& reference, const plane& other);
// The one plane in which all faces lie, with the outward normal of the first.
bool getCoplanarPlane(BODY* body, MvGePlane& plane);
// The plane of the first face as its surface holds it, whichever way the face looks.
Mvad::ErrorStatus getFirstFacePlane(BODY* body, MvGePoint3d& root, MvGeVector3d& normal);

// These append.
void collectVertexPoints(ENTITY* entity, MvGePoint3dArray& points);
// A vertex of a circle or an ellipse gives the centre instead of its own position.
void collectVertexSnapPoints(ENTITY* entity, MvGePoint3dArray& points);
// Loop by loop, so an edge between two faces comes twice.
void collectLoopEdges(ENTITY* entity, MvArray<EDGE*>& edges);
// False when the edge is neither circular nor elliptical.
bool appendArcCentre(const EDGE* edge, MvGePoint3dArray& points);

// False only for an entity whose links are broken, the one flaw that makes it unsafe to walk.
bool passesEntityCheck(ENTITY* entity);
// Makes the kernel measure every edge. Always true.
bool computeEdgeLengths(ENTITY* entity);
