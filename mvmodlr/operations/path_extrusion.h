#pragma once

// Extrudes a planar profile, in place, along a curve of the host. The profile stays where it is and the path is brought
// to it. `profilePoint` lies in the profile's plane.

#include "kernel/sweep.h"
#include "kernel/topology.h"
#include "mv/db/curve.h"
#include "runtime/owned.h"

// A closed path takes no taper. A positive taper widens the sweep from the start of a single curve and narrows it in
// every other case. A sheet tapers as the solid does, whichever way its outline runs.
Mvad::ErrorStatus sweepAlongPathEntity(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbEntity* path,
                                       double taper, bool solid);
Mvad::ErrorStatus sweepAlongPathCurve(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path,
                                      double draft, bool solid);
Mvad::ErrorStatus sweepAlongPathCurves(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path,
                                       const MvDbEntityArray& segments, double draft, bool solid);

// The segments of a polyline, or the line, conic or spline itself. Empty for any other entity.
MvDbEntityArray pathCurvesOf(const MvDbEntity* path);
// Null when the segments make no wire.
Owned<BODY> pathWireOf(const MvDbEntityArray& segments);

struct PathOffset {
  bool atEnd = false;  // the profile sits at the path's end rather than its start
  SPAvector offset;    // takes that end to the profile point; zero when it touches the profile already
};

PathOffset profileOffsetToPath(ENTITY* profile, const MvGePoint3d& profilePoint, const MvDbCurve& path);

// Moves the path, an edge or a wire body, by the offset and sweeps the profile along it.
outcome sweepAlongMovedPath(ENTITY* profile, Owned<ENTITY> path, const SPAvector& offset, const sweep_options& options);

// The derivative that leads from that end into the path.
bool pathEndTangent(const MvDbCurve& path, MvGeVector3d& tangent, bool atEnd);

// The origin for a curve that has no such end.
MvGePoint3d curveStart(const MvDbCurve& curve);
MvGePoint3d curveEnd(const MvDbCurve& curve);

bool isPolyline(const MvDbEntity* entity);
