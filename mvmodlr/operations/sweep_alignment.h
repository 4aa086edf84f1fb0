#pragma once

// Brings a sweep's profile and its path together, as the align options say.

#include "mv/db/curve.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/arrays.h"
#include "mv/ge/plane.h"
#include "operations/profile_analysis.h"

// What one sweep knows about its profile, and where it put it.
struct SweepAlignment : ProfileAnalysis {
  bool meets = false;  // profile and path meet
  bool found = false;  // in one point, which is the base point
  MvGePoint3dArray meetingPoints;
  MvGePoint3d pathPoint;
  MvGeMatrix3d profileMatrix;
  MvGeMatrix3d pathMatrix;
};

struct SweepAlignGeometry {
  SweepAlignGeometry(const MvDbEntity& profile, const MvDbCurve& path, const BODY* profileBody);

  MvDb::Planarity profilePlanarity = MvDb::kNonPlanar;
  MvDb::Planarity pathPlanarity = MvDb::kNonPlanar;
  MvGePlane profilePlane;
  MvGePlane pathPlane;
  MvGePoint3d pathStart;
  MvGePoint3d pathEnd;
  const MvDbEntity& profile;
  const MvDbCurve& path;
};

// Perpendicular unit axes; z is the direction of the sweep.
struct AlignFrame {
  MvGeVector3d x;
  MvGeVector3d z;

  MvGeVector3d y() const { return z.crossProduct(x); }
};

// Takes the first frame at its origin to the second at its own.
MvGeMatrix3d frameToFrame(const MvGePoint3d& fromOrigin, const AlignFrame& from, const MvGePoint3d& toOrigin,
                          const AlignFrame& to);

// Sets the record's profile matrix or its path matrix. False when the options ask for no alignment.
bool computeSweepAlignment(SweepAlignment& record, const MvDbEntity& profile, BODY* profileBody, const MvDbCurve& path,
                           const MvDbSweepOptions& options);

// One function for each kind of alignment. The first also sets the record's path point.
MvGeMatrix3d alignProfileToPathFrame(SweepAlignment& record, const SweepAlignGeometry& geometry,
                                     const MvDbSweepOptions& options);
MvGeMatrix3d translateProfileToPathEnd(const SweepAlignment& record, const MvDbCurve& path,
                                       const MvDbSweepOptions& options);
// The path stays where it is unless its nearer end touches the profile.
MvGeMatrix3d translatePathToProfileEnd(const SweepAlignment& record, BODY* profileBody, const MvDbCurve& path);

// The point of the profile that lands on the path, and the point on which it lands.
void chooseSweepBasePoint(const SweepAlignGeometry& geometry, const SweepAlignment& record,
                          const MvDbSweepOptions& options, MvGePoint3d& basePoint, MvGePoint3d& pathPoint);

AlignFrame profileAlignFrame(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options);
// These two answer false when the profile is square to the path already.
bool pathAlignFrame(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options, const AlignFrame& profileFrame,
                    AlignFrame& pathFrame);
bool alignFrames(const SweepAlignGeometry& geometry, const MvDbSweepOptions& options, AlignFrame& profileFrame,
                 AlignFrame& pathFrame);

// The end of the path that the options choose, and the path's derivative there.
MvGePoint3d pathPointAtAlignEnd(const MvDbCurve& path, const MvDbSweepOptions& options);
MvGeVector3d pathTangentAtAlignEnd(const MvDbCurve& path, const MvDbSweepOptions& options);

// Whether the point is nearer to the path's end than to its start.
bool isNearerToEnd(const MvGePoint3d& point, const MvDbCurve& path);

// Fails for a point that is not on the curve.
Mvad::ErrorStatus curveParamAtPoint(const MvDbCurve& curve, const MvGePoint3d& point, double& param);

// False unless the entity is a lightweight polyline of one straight segment.
bool twoPointPolylineEnds(const MvDbEntity* entity, MvGePoint3d& start, MvGePoint3d& end);
