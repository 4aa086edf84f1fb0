#pragma once

#include "mv/db/entity.h"
#include "projection/segment_group.h"

// The last stage: a drawing becomes new host entities, which belong to no database.

// Null for a curve that is no arc, line segment or NURBS curve, or that the entity cannot hold.
MvDbEntityPtr curveToDbEntity(const MvGeCurve3d& curve);

// Appends the group's curves; without any, splines through its records if it is free-form, else the records as lines,
// which in view coordinates are chained into polylines.
void emitGroupEntities(SegmentGroup& group, MvDbEntityArray& output, const Projector& projector, const MvGeTol& tol);

// The entities of tangent edges go to `tangentEdges` as well.
void emitContextEntities(ProjectionContext& context, MvDbEntityArray& output, MvDbEntityArray* tangentEdges = nullptr);

// One line for each segment, in model coordinates or projected onto a plane.
void segmentsToLines(const Segments& segments, MvDbEntityArray& output, const MvGePoint3d& planePoint,
                     const MvGeVector3d& planeNormal, bool project);

// The same for the segments of edges, then for those of faces' silhouettes. False for an empty list.
bool segmentsToLinesEdgesFirst(const Segments& segments, MvDbEntityArray& output, const MvGePoint3d& planePoint,
                               const MvGeVector3d& planeNormal, bool project);
