#pragma once

// Where edges meet each other, and where a sweep's path meets its profile. Points are appended, in world space.

#include "kernel/topology.h"
#include "mv/db/modeler_types.h"
#include "mv/db/subent.h"
#include "mv/ge/arrays.h"
#include "runtime/owned.h"

// The kind calls the first edges "this". The marker of an edge limits its list to that edge; any other selects all.
// True when some pair could be intersected, whether or not it meets. `points` may be null.
bool curveCurveIntersections(const ENTITY_LIST& first, const ENTITY_LIST& second, IntersectionKind kind,
                             MvGePoint3dArray* points, GsMarker firstMarker = 0, GsMarker secondMarker = 0);
bool intersectBodyEdges(BODY* first, BODY* second, IntersectionKind kind, MvGePoint3dArray* points,
                        GsMarker firstMarker = 0, GsMarker secondMarker = 0);

// Appends the ends of the path's first edge, then the one point in which path and profile meet; `found` tells whether
// there is exactly one. When the path is a closed planar wire, it may be the profile that pierces the path's face.
bool profilePathIntersections(BODY* profile, BODY* path, MvGePoint3dArray& points, bool& found);

// Lists the entity's edges and covers copies of them. Answers `flag` when that gives one face or there are no edges,
// and otherwise false, without a sheet.
bool coverEdgesToSingleFace(ENTITY* entity, Owned<BODY>& sheet, ENTITY_LIST& edges, bool flag);

// Appends the ends of the wire's first edge. True, with that point appended too, when the edge's whole curve meets the
// surface of the body's only face once within the face's box.
bool faceCurveIntersection(BODY* faceBody, ENTITY* wire, MvGePoint3dArray& points);
// True, with the point appended, when the path's edges meet the plane of the body's only face once within its box.
bool planarFacePathIntersection(BODY* faceBody, ENTITY* path, MvGePoint3dArray& points);
