/*
 * Sweeps one database entity along another. sweepFromEntities checks both, makes wire bodies of
 * them, finds where they meet, writes the law for a scaled sweep, aligns the bodies and hands
 * everything to sweepAlongPathWithOptions. A SweepAlignment record carries the base point, the
 * meeting points and the matrices from step to step. The meeting must be found first, because the
 * law and the alignment both start from the base point.
 */
#include "operations/sweeps.h"

#include <algorithm>
#include <string>

#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/entity_edits.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/rx/number_text.h"
#include "operations/curve_intersections.h"
#include "operations/path_extrusion.h"
#include "operations/path_sweep.h"
#include "operations/profile_checks.h"

namespace {

void findMeeting(SweepAlignment& record, BODY* profileBody, BODY* pathBody, const MvDbCurve& path,
                 const MvDbSweepOptions& options) {
  MvGePoint3dArray& points = record.meetingPoints;
  record.meets = profilePathIntersections(profileBody, pathBody, points, record.found);
  // These come as the ends of the first edge, but a twist or a scale must not stop there.
  if (points.size() >= 2) {
    points[0] = curveStart(path);
    points[1] = curveEnd(path);
  }
  // A base point set by the user outranks the meeting. Clearing `found` sends chooseSweepBasePoint
  // down the branch that reads the options.
  if (mvdbSweepOptionsBasePointSetFlag(options)) {
    record.found = false;
    record.basePoint = options.basePoint();
  } else if (record.found && !points.empty()) {
    record.basePoint = points.back();
  }
}

// A profile that is moved goes to the end that the options choose; any other is at the end that it is nearer to.
bool sweepsFromStart(const SweepAlignment& record, const MvDbCurve& path, const MvDbSweepOptions& options) {
  const bool profileMoves = options.align() == MvDbSweepOptions::kAlignSweepEntityToPath ||
                            options.align() == MvDbSweepOptions::kTranslateSweepEntityToPath;
  return profileMoves ? options.alignStart() : !isNearerToEnd(record.basePoint, path);
}

// The draft that grows with the length x along the path, which is negative before the profile, until the profile has
// the scaled size. Empty for a sweep that is not scaled.
MvString scaleLawText(const SweepAlignment& record, const MvDbEntity* profile, const MvDbCurve& path,
                      const MvDbSweepOptions& options) {
  if (compareWithTolerance(options.scaleFactor(), 1, 1e-6) == 0) return {};
  // If the length cannot be had it stays 0, and the test below gives an empty law instead of one
  // that divides by zero.
  double endParam = 0, length = 0;
  if (path.getEndParam(endParam) == Mvad::eOk) path.getDistAtParam(endParam, length);
  if (compareWithTolerance(length, 0, 1e-10) != 1) return {};

  const auto text = [](double value) { return mvDToStr(value, 'f', 6); };
  const std::string scale = text(options.scaleFactor());
  // For a circle of radius 3, a scale of 2 and a path of length 10, the law from the start is (2 -
  // 1) * x / 10 * 3. At x = 10 that adds 3, which makes the radius 6. From the end it is (1 - 2) *
  // x / 10 * 3, which also gives 3 at x = -10.
  const std::string growth = sweepsFromStart(record, path, options) ? "( " + scale + " - 1)" : "( 1 - " + scale + ")";
  return growth + " * x / " + text(length) + " * " + text(profileSizeForScale(profile, record.basePoint));
}

void recordSystems(const MvDbEntity& profile, const MvDbCurve& path, const MvGePoint3d& basePoint,
                   MvDbSweepOptions& options) {
  MvGeMatrix3d profileSystem, pathSystem;
  computeSweepEntityTransforms(profile, path, options, basePoint, profileSystem, pathSystem);
  options.setSweepEntityTransform(profileSystem);
  options.setPathEntityTransform(pathSystem);
}

}  // namespace

Mvad::ErrorStatus sweepFromEntities(MvDbEntity* profile, MvDbEntity* path, MvDbSweepOptions& options, bool solid,
                                    bool recordTransforms, Owned<BODY>& result) {
  result.reset();
  const MvDbCurvePtr curve = MvDbCurve::cast(path);
  if (!curve) return Mvad::eInvalidInput;
  // A helix takes a scale or a positive twist, but not both.
  if (path->isA() == MvDbHelix::desc() && options.scaleFactor() != 1 && options.twistAngle() > 0)
    return Mvad::eNotProvided;

  SweepAlignment record;
  Owned<BODY> profileBody, pathBody;
  // Whichever check fails, the caller gets the same status. The analysis also fills the record
  // that the later steps read.
  if (checkSweepCurve(path, false) != Mvad::eOk || analyseProfileCurve(profile, record, false) != Mvad::eOk ||
      wireBodyFromEntity(profile, profileBody) != Mvad::eOk || wireBodyFromEntity(path, pathBody) != Mvad::eOk) {
    return Mvad::eInvalidInput;
  }
  findMeeting(record, profileBody.get(), pathBody.get(), *curve, options);
  const MvString draftLaw = scaleLawText(record, profile, *curve, options);

  const MvGePoint3d pathPoint = recordTransforms ? pathPointAtAlignEnd(*curve, options) : curveStart(*curve);
  // Must come before the alignment, which moves the entities themselves when transforms are
  // recorded; the systems describe them as they were.
  if (recordTransforms) recordSystems(*profile, *curve, record.basePoint, options);
  if (applySweepAlignment(record, *profile, *curve, profileBody.get(), pathBody.get(), options, recordTransforms) &&
      !record.meets) {
    // The alignment has brought the two together, so the sweep is told of one meeting point even
    // though none was found before.
    record.meets = true;
    record.meetingPoints.push_back(pathPoint);
  }

  const Mvad::ErrorStatus status =
      sweepAlongPathWithOptions(profileBody.get(), record.profileMatrix, pathBody.get(), *curve, record.meetingPoints,
                                options, record.meets, solid, result, &draftLaw);
  // A sweep may succeed without making a new body. The profile's body is then the result, and its
  // ownership passes to the caller.
  if (status == Mvad::eOk && !result) result = std::move(profileBody);
  return status;
}

// Builds a coordinate system for the profile at the base point and one for the path at its chosen
// end. A profile without a plane leaves `profileSystem` as the caller passed it.
void computeSweepEntityTransforms(const MvDbEntity& profile, const MvDbCurve& path, const MvDbSweepOptions& options,
                                  const MvGePoint3d& basePoint, MvGeMatrix3d& profileSystem, MvGeMatrix3d& pathSystem) {
  MvGePlane plane;
  MvDb::Planarity planarity = MvDb::kNonPlanar;
  if (profile.getPlane(plane, planarity) == Mvad::eOk) {
    MvGePoint3d origin;
    MvGeVector3d x, y;
    plane.getCoordSystem(origin, x, y);
    profileSystem.setCoordSystem(basePoint, x, y, plane.normal());
  }

  // A path transform that the options already hold keeps its axes. Otherwise they come from the
  // tangent, or from the path's plane where the tangent has no length.
  if (!options.getPathEntityTransform(pathSystem)) {
    const MvGeVector3d tangent = pathTangentAtAlignEnd(path, options);
    if (!tangent.isZeroLength()) {
      pathSystem = MvGeMatrix3d::planeToWorld(tangent);
    } else if (path.getPlane(plane, planarity) == Mvad::eOk) {
      pathSystem =
          planarity == MvDb::kLinear ? MvGeMatrix3d::planeToWorld(plane.normal()) : MvGeMatrix3d::planeToWorld(plane);
    }
  }
  const MvGePoint3d pathPoint = pathPointAtAlignEnd(path, options);
  // The fourth column holds the origin, so only the position is replaced, whichever way the axes
  // were found.
  for (int row = 0; row < 3; ++row) pathSystem(row, 3) = pathPoint[row];
}

// The size that scaleLawText multiplies by the growth. The special types come first, because an
// open arc would otherwise be measured by its chord; a line counts by half its length, so 8 gives
// 4. Anything that is no curve counts as 1.
double profileSizeForScale(const MvDbEntity* profile, const MvGePoint3d& basePoint) {
  if (const auto circular = MvDbCircularCurve::cast(profile)) return circular->radius();
  if (const auto line = MvDbLine::cast(profile)) return line->startPoint().distanceTo(line->endPoint()) / 2;
  if (const auto ellipse = MvDbEllipse::cast(profile)) return ellipse->majorAxis().length();
  const MvDbCurvePtr curve = MvDbCurve::cast(profile);
  if (!curve) return 1;
  if (!curve->isClosed()) return curveStart(*curve).distanceTo(curveEnd(*curve));

  // The farthest vertex decides: a square of side 4 gives about 2.83 from its centre and 5.66 from
  // a corner.
  if (const auto polyline = MvDbPolyline::cast(profile)) {
    double reach = 0;
    for (const MvDbVertex& vertex : polyline->vertices())
      reach = std::max(reach, vertex.position().distanceTo(basePoint));
    return reach;
  }
  MvGePoint3d closest;
  curve->getClosestPointTo(basePoint, closest);
  return closest.distanceTo(basePoint);
}

// Moves the wire bodies by the record's matrices, and the entities too if transforms are recorded.
// False means that no alignment was asked for and nothing moved; true also covers matrices that
// are both the identity.
bool applySweepAlignment(SweepAlignment& record, MvDbEntity& profile, MvDbCurve& path, BODY* profileBody,
                         BODY* pathBody, const MvDbSweepOptions& options, bool recordTransforms) {
  if (!computeSweepAlignment(record, profile, profileBody, path, options)) return false;
  if (record.profileMatrix != MvGeMatrix3d::kIdentity) {
    const bool onlyShifted = options.align() == MvDbSweepOptions::kTranslateSweepEntityToPath;
    (onlyShifted ? transformEntityOnly : transformEntity)(profileBody, record.profileMatrix);
    if (recordTransforms) profile.transformBy(record.profileMatrix);
  }
  if (record.pathMatrix != MvGeMatrix3d::kIdentity) {
    transformEntity(pathBody, record.pathMatrix);
    if (recordTransforms) path.transformBy(record.pathMatrix);
  }
  return true;
}
