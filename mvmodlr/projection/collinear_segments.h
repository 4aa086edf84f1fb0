#pragma once

#include <vector>

#include "projection/segment_group.h"

// One line often arrives several times: in pieces, from several edges, or hidden under itself.

// Of two collinear records that touch, `a` becomes the union and `b` is removed; one inside the other is removed.
bool joinSegments(SegmentRecord& a, SegmentRecord& b, const MvGeTol& tol);

// Cuts `s` back to what lies outside `r`; of two records one inside the other, that one is removed.
bool trimSegmentAgainst(SegmentRecord& r, SegmentRecord& s, const MvGeTol& tol);

// One pass of joins over all pairs. True when it joined any.
bool joinSegmentsInGroup(SegmentGroup& group, const MvGeTol& tol);
void joinSegmentsUntilStable(SegmentGroup& group, const MvGeTol& tol);

void trimGroupAgainstGroup(SegmentGroup& g, SegmentGroup& h, const MvGeTol& tol);

// Adds to `destination` what no record of `covering` covers of the segments, each line once.
void mergeOverlappingSegments(ProjectionContext& destination, const std::vector<SegmentGroup>& covering,
                              const Segments& segments, bool tangentEdge);
