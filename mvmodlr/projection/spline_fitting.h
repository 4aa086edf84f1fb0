#pragma once

#include <span>

#include "projection/segment_group.h"

// Whether the group has several records and comes from a free-form edge or face.
bool isSplineGroup(const SegmentGroup& group);

// A spline through each chain of the group, or a line for a chain of two points. With the group's option set, the
// longest chain comes first, and chains that only run along it again are left out.
Curves fitGroupSplines(const SegmentGroup& group, const MvGeTol& tol);

// Without the points at which a long chain doubles back for one segment.
Chain removeFoldBacks(const Chain& chain);

// Whether the chord runs along the curve, and does not just end on it.
bool isChordOnCurve(const MvGeCurve3d& curve, const MvGePoint3d& p, const MvGePoint3d& q, double tol);
bool isPolylineOnCurve(const MvGeCurve3d& curve, std::span<const MvGePoint3d> points, double tol);
bool arePiecesOnCurve(const MvGeCurve3d& curve, std::span<const MvGeLineSeg3d> pieces, double tol);

// Whether one curve of the first group already draws all the live records of the second, if they are more than a few.
bool areSegmentsOnCurves(const SegmentGroup& curveGroup, const SegmentGroup& segmentGroup);
