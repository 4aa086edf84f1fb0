#pragma once

// Host curve entities as geometry curves, grouped into closed planar profiles. The kernel takes no part.

#include <vector>

#include "mv/db/curve.h"
#include "mv/ge/curve.h"

class MvDb2dPolyline;
class MvDb3dPolyline;
class MvDbPolyline;

struct ProfileCurveCollector {
  std::vector<MvGeCurve3dPtrArray> profiles;
};

// Appends the curve's pieces as it runs, and gives its ends where they are asked for. eDegenerateGeometry for a
// polyline without vertices, and eInvalidInput for anything but a line, conic, spline or polyline.
Mvad::ErrorStatus dbCurveToGeCurves(MvGeCurve3dPtrArray& curves, const MvDbCurve* curve, MvGePoint3d* start = nullptr,
                                    MvGePoint3d* end = nullptr);
void lwPolylineToGeCurves(MvGeCurve3dPtrArray& curves, const MvDbPolyline& polyline);
void polyline2dToGeCurves(MvGeCurve3dPtrArray& curves, const MvDb2dPolyline& polyline);
void explodedLinesToGeCurves(MvGeCurve3dPtrArray& curves, const MvDb3dPolyline& polyline);

// Moves the curves into a new profile.
void appendProfile(ProfileCurveCollector& collector, MvGeCurve3dPtrArray& curves);
// One curve as a profile, closed and flat or not. An entity that is no curve throws MvError_NotThatKindOfClass.
Mvad::ErrorStatus addProfileCurve(ProfileCurveCollector& collector, const MvDbEntity* entity);

// Each run of entities that join end to start and close becomes a profile. A gap ends the collection without an error;
// a run that is not flat ends it with eInvalidInput. The profiles found until then stay.
Mvad::ErrorStatus collectProfileCurves(ProfileCurveCollector& collector, const MvDbEntityArray& entities,
                                       const MvGeTol& tolerance);

// Only conics and planar polylines have a plane of their own.
bool getCurvePlane(const MvDbCurve* curve, MvGePlane& plane);
// A lightweight polyline must also have the plane's very normal.
bool isCurveOnPlane(const MvDbCurve* curve, const MvGePlane& plane, const MvGeTol& tolerance);
