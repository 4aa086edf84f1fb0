#pragma once

// What a profile is, before it is extruded, swept or revolved.

#include "mv/db/modeler_types.h"
#include "mv/ge/matrix3d.h"
#include "mv/rx/status.h"

class BODY;
class ENTITY;
class MvDbCurve;
class MvDbDatabase;
class MvDbEntity;
class MvDbRegion;
class MvDbSurface;

// An analysis writes only what it finds out, and may have written some of it when it fails.
struct ProfileAnalysis {
  ProfileKind kind = ProfileKind::kNone;
  MvGePoint3d basePoint;
  MvGeVector3d direction;
  bool closed = false;
  double length = 0;
};

// For a curve, a region or a surface. A curve's direction is turned to the user's z axis when it points against it.
Mvad::ErrorStatus analyseProfileCurve(const MvDbEntity* profile, ProfileAnalysis& analysis, bool showMessages);
// These two refuse more than one face.
Mvad::ErrorStatus analyseRegionProfile(const MvDbRegion* region, ProfileAnalysis& analysis);
Mvad::ErrorStatus analyseSurfaceProfile(const MvDbSurface* surface, ProfileAnalysis& analysis);
Mvad::ErrorStatus planeOfProfileBody(ENTITY* body, ProfileAnalysis& analysis);

// The plane of `wire`, which was made of `profile`; for a helix its axis and its point at half height. Any other
// profile sets `centre` only with `refineCentre`.
Mvad::ErrorStatus profileCentreAndNormal(const MvDbEntity* profile, const ENTITY* wire, bool refineCentre,
                                         MvGePoint3d& centre, MvGeVector3d& normal);

// The normal of a planar entity, which also sets the kind; `otherwise` for any other.
MvGeVector3d profileDirection(const MvDbEntity* entity, ProfileKind& kind, const MvGeVector3d& otherwise);

// Moves a point of a planar sheet's plane to the sheet's centroid.
Mvad::ErrorStatus regionCentroid(BODY* body, const MvGeVector3d& normal, MvGePoint3d& point, double& perimeter);
bool hasSeveralFaces(BODY* body);

// Halfway along the curve, and the mean of some of its points. False for an entity that is no curve.
bool curveMidPoint(const MvDbEntity* entity, MvGePoint3d& point);
bool curveSampleCentroid(const MvDbEntity* entity, MvGePoint3d& point);

// From the plane across `direction` or, when that is zero, from the curve's own. False when there is neither.
bool curvePlaneToWorld(const MvDbCurve* curve, MvGeMatrix3d& matrix, const MvGeVector3d& direction);

struct UcsAxes {
  MvGeVector3d x;
  MvGeVector3d y;
};

// The user coordinate system of the space that is current.
UcsAxes currentUcsAxes(const MvDbDatabase& database);

constexpr double interpolateValue(double a, double b, double t) { return a + (b - a) * t; }
