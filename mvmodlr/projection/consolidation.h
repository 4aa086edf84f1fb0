#pragma once

#include "projection/segment_group.h"

// One circle often arrives several times, in pieces or from several entities. These steps leave it in a drawing once.
// A group that loses its last curve loses its records too, so that they are not drawn in its place.

void mergeCurvesInGroup(SegmentGroup& group, const MvGeTol& tol);

// Merges the arcs of `a` into those of `b`. A group without curves gives way when the other's curves draw its records.
void mergeCurvesOfGroups(SegmentGroup& a, SegmentGroup& b, const MvGeTol& tol);

// Takes from `hidden` what the curves of `visible` draw.
void hideCoveredCurves(SegmentGroup& hidden, const SegmentGroup& visible, const MvGeTol& tol);

void rebuildContextGroups(ProjectionContext& context);

// Rebuilds both contexts, then takes from each hidden group what any visible group draws.
void hideContextCurves(ProjectionContext& hidden, ProjectionContext& visible);

// Rebuilds and merges the arcs, lets ordinary edges cover tangent ones, and joins what stays straight.
void consolidateContext(ProjectionContext& context);
