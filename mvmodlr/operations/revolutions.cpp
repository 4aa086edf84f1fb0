/*
 * Revolves a profile about an axis by handing it to the kernel's sweep, which turns the given body
 * itself into the result. revolveWithOptions makes that call for every route. revolveEntity and
 * revolveFromEntity first derive a body of their own from the host entity, so the kernel never
 * works on the entity, and hand it over only once all steps have succeeded.
 */
#include "operations/revolutions.h"

#include <cmath>

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "kernel/sweep.h"
#include "kernel/wires.h"
#include "operations/profile_analysis.h"
#include "operations/profile_checks.h"

namespace {

constexpr double kLeastAngle = 1e-6;
constexpr double kShortestAxis = 1e-6;

// Drops whole turns, unless nothing else is left.
double withinOneTurn(double angle) {
  // An angle of 5 pi leaves a rest of pi, which is used. One of 4 pi leaves 0, so it is passed on
  // whole rather than as an empty revolution.
  const double rest = std::fmod(angle, kTwoPi);
  return exceedsTol(angle, kTwoPi + kLeastAngle) && exceedsTol(rest, kLeastAngle) ? rest : angle;
}

void slideToProfile(MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection, const MvDbEntity* profile,
                    const BODY* wire) {
  MvGePoint3d centre;
  MvGeVector3d normal;
  MvDbExtents extents;
  // Only the success of this call matters, since centre and normal are not used further. When
  // either call fails, the axis point stays where it is.
  if (profileCentreAndNormal(profile, wire, api_closed_wire(wire).ok(), centre, normal) != Mvad::eOk ||
      profile->getGeomExtents(extents) != Mvad::eOk) {
    return;
  }
  const MvGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
  const MvGeVector3d along = axisDirection.normal();
  // Moves the point along the axis only, so the axis remains the same line. From the origin with
  // direction (0,0,2) and a box middle of (3,0,5), it goes to (0,0,5).
  axisPoint += along * along.dotProduct(middle - axisPoint);
}

}  // namespace

Mvad::ErrorStatus revolveProfile(ENTITY* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                 double angle) {
  return revolveWithOptions(profile, axisPoint, axisDirection, angle, {}, true);
}

Mvad::ErrorStatus revolveWithOptions(ENTITY* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                     double angle, const MvDbRevolveOptions& options, bool solid) {
  sweep_options sweep;
  sweep.set_close_to_axis(options.closeToAxis());
  sweep.set_twist_angle(options.twistAngle());
  sweep.set_draft_angle(options.draftAngle());
  sweep.set_sweep_angle(angle);
  sweep.set_solid(solid);
  const outcome result = api_sweep_with_options(profile, toKernel(axisPoint), toKernel(axisDirection), sweep);
  return result.ok() ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus revolveEntity(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                const MvGeVector3d& axisDirection, double angle, Owned<BODY>& body) {
  body.reset();
  // Refused before the entity is converted: a tiny angle sweeps nothing, and a tiny axis has no
  // dependable direction.
  if (!exceedsTol(angle, kLeastAngle) || axisDirection.isZeroLength(uniformGeTol(kShortestAxis)))
    return Mvad::eModelingFailure;
  Owned<BODY> copy = bodyFromDbEntity(profile);
  if (!copy) return Mvad::eModelingFailure;
  const Mvad::ErrorStatus status = revolveProfile(copy.get(), axisPoint, axisDirection, angle);
  if (status == Mvad::eOk) body = std::move(copy);
  return status;
}

Mvad::ErrorStatus revolveFromEntity(MvDbEntity* profile, MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                    double angle, double startAngle, const MvDbRevolveOptions& options, bool solid,
                                    bool transformProfile, Owned<BODY>& body) {
  body.reset();
  bool closed = false, endsOnAxis = false, planar = false;
  Mvad::ErrorStatus status = checkRevolveProfile(profile, axisPoint, axisDirection, closed, endsOnAxis, planar);
  if (status != Mvad::eOk) return status;
  Owned<BODY> wire;
  if (wireBodyFromEntity(profile, wire) != Mvad::eOk) return Mvad::eInvalidInput;

  // Has to come before the profile is turned, as it reads the profile's present extents. The
  // caller's axis point keeps the slide even if a later step fails.
  if (transformProfile) slideToProfile(axisPoint, axisDirection, profile, wire.get());
  status = revolveWithOptions(wire.get(), axisPoint, axisDirection, withinOneTurn(angle), options, solid);
  if (status != Mvad::eOk) return status;

  // The sweep starts at the profile's own position, so the start angle is applied afterwards by
  // turning the finished body.
  const MvGeMatrix3d toStart = MvGeMatrix3d::rotation(startAngle, axisDirection, axisPoint);
  if (!transformEntity(wire.get(), toStart)) return Mvad::eInvalidInput;
  // The caller's profile is turned last, so an earlier failure leaves it where it was.
  if (transformProfile) profile->transformBy(toStart);
  body = std::move(wire);
  return Mvad::eOk;
}
