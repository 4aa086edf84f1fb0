#pragma once

// Kernel edges from the host's curves. Each is new and runs the way of its curve. What the kernel cannot make is left
// out silently.

#include <span>

#include "geometry/ge_curve_edges.h"
#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "mv/ge/arrays.h"
#include "runtime/owned.h"

class MvDb2dPolyline;
class MvDb3dPolyline;
class MvDbQuadrilateral;
class MvGeCurve3d;

// For a line, arc, circle, ellipse or spline; null for anything else.
Owned<EDGE> edgeFromDbCurve(const MvDbEntity* entity);

// The rest append edges that the caller owns.

void edgesFromCompositeCurve(const MvGeCurve3d& curve, ENTITY_LIST& edges);
void lineEdgesFromPoints(std::span<const MvGePoint3d> points, ENTITY_LIST& edges);
Mvad::ErrorStatus edgesFrom2dPolyline(const MvDb2dPolyline* polyline, ENTITY_LIST& edges);
Mvad::ErrorStatus edgesFrom3dPolyline(const MvDb3dPolyline* polyline, ENTITY_LIST& edges);

// Curves, regions, plane surfaces and four-cornered entities give edges. That an entity gives none is no failure.
Mvad::ErrorStatus edgesFromEntity(const MvDbEntity* entity, ENTITY_LIST& edges);
Mvad::ErrorStatus edgesFromEntities(const MvDbEntityArray& entities, ENTITY_LIST& edges);

// With `fullCurves` arcs and ellipses go all the way round; without, rays and construction lines reach through the box
// of the body, which may be null. eInvalidInput when the list ends up empty.
Mvad::ErrorStatus edgesForIntersection(BODY* body, const MvDbEntityArray& entities, ENTITY_LIST& edges,
                                       bool fullCurves);

// The corners in the order of the outline, each once.
MvGePoint3dArray distinctCorners(const MvDbQuadrilateral& shape);
