#pragma once

// Whether an entity can be swept, swept along, or revolved.

#include "mv/ge/point3d.h"
#include "mv/rx/status.h"

class MvDbEntity;
class MvDbSpline;

// A line, conic or helix passes at once; a spline or polyline must not cross itself.
Mvad::ErrorStatus checkSweepCurve(const MvDbEntity* entity, bool showMessages);
// The same with eInvalidInput for every failure.
Mvad::ErrorStatus checkSweepCurveStrict(const MvDbEntity* entity, bool showMessages);
Mvad::ErrorStatus checkWireSelfIntersection(const MvDbEntity* entity, bool showMessages);

// eInvalidInput for a spline of several spans whose control points lie on a line along a world axis, or that has none.
Mvad::ErrorStatus isDegenerateSpline(const MvDbSpline* spline);

// A curve is judged by revolving it on trial. `endsOnAxis` is about its first edge.
Mvad::ErrorStatus checkRevolveProfile(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                      const MvGeVector3d& axisDirection, bool& closed, bool& endsOnAxis, bool& planar);
