#pragma once

#include <span>

#include "mv/ge/arc.h"
#include "projection/angle_intervals.h"
#include "projection/segment_group.h"

// A circle or ellipse arrives from the kernel as chords. These functions put the exact arcs into the group's curves.

// Once for each group. One whose exact curve is not known keeps its records.
void rebuildGroup(SegmentGroup& group, const Projector& projector, const MvGeTol& tol);

// Each chain goes to the one of the concentric full circles that it starts nearest to.
void rebuildCircularArcs(SegmentGroup& group, std::span<const MvGeCircArc3d> circles, const MvGeTol& tol);
void rebuildEllipticalArcs(SegmentGroup& group, const MvGeEllipArc3d& ellipse, const MvGeTol& tol);

// That range of the circle or ellipse. A speck of an ellipse becomes a line segment.
CurvePtr arcPiece(const MvGeConicArc3d& conic, const Interval& range);

bool isSpanSignificant(double a, double b);
