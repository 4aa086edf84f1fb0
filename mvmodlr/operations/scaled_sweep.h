#pragma once

// A scaled sweep as a loft: copies of the profile stand along the path, each scaled by the share of the whole path
// before it and turned towards a guide that runs beside the path.

#include <vector>

#include "kernel/law.h"
#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "runtime/owned.h"

class MvDbSweepOptions;

// The profile stands at the start of the path. The guide runs square to the y axis of `placement`, or to the axis of a
// helix; eInvalidInput says that there is no such guide, as at a corner.
Mvad::ErrorStatus sweepScaledAsLoft(BODY* profileBody, const MvGeMatrix3d& placement, BODY* pathBody,
                                    const MvDbEntity* path, const MvDbSweepOptions& options, bool solid,
                                    Owned<BODY>& result);

// Evenly spaced from the edge's start. A count of 0 stands for as many as its sharpest bend needs.
std::vector<double> samplePathParams(EDGE* edge, int count, bool appendEnd);

// A value that changes evenly from the start of an edge to its end.
struct EdgeRamp {
  double start = 0;
  double end = 0;
};

// The unit vector square to the edge and to `reference`, turned about the edge by the twist. Null for a null edge.
law_ptr makeTwistPathLaw(const EDGE* edge, const SPAvector& reference, const EdgeRamp& twist);

// A guide that runs at the distance from the edge in that direction, and has the edge's parameters.
Mvad::ErrorStatus makeEdgeOrientationLaw(const EDGE* edge, const SPAvector& reference, const EdgeRamp& distance,
                                         const EdgeRamp& twist, Owned<EDGE>& guide);
