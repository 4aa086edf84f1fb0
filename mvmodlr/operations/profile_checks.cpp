/*
 * Decides whether an entity is fit for a sweep or a revolve. Sweep curves are sorted by type
 * first, and only splines and polylines go on to a wire body that is tested for crossing itself.
 * Revolve profiles part into curves, which are tried out in the kernel, and regions or surfaces,
 * which need only be flat and of one face. The wires are scratch bodies, freed on return.
 */
#include "operations/profile_checks.h"

#include <algorithm>

#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/bounded_curve.h"
#include "kernel/query.h"
#include "kernel/sweep.h"
#include "kernel/wires.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "operations/profile_analysis.h"
#include "operations/refusal.h"
#include "runtime/messages.h"

namespace {

Mvad::ErrorStatus checkRevolveCurve(const MvDbEntity* profile, const SPAposition& root, const SPAunit_vector& axis,
                                    bool& closed, bool& endsOnAxis, bool& planar) {
  Owned<BODY> wire;
  if (wireBodyFromEntity(profile, wire) != Mvad::eOk) return Mvad::eInvalidInput;
  // The three answers are read before the trial, because the sweep turns the wire itself into the
  // swept body. They are set even when the trial then fails.
  closed = api_closed_wire(wire.get()).ok();
  const EDGE* first = entities_of<EDGE>(wire.get()).front();
  // A half circle from (0, 0, -1) to (0, 0, 1) has both ends on the z axis and gives true. Further
  // edges of the wire are not looked at.
  endsOnAxis = is_on_line(first->start_pos(), root, axis) && is_on_line(first->end_pos(), root, axis);
  planar = is_planar_wire(wire.get());

  sweep_options options;
  options.set_solid(false);
  return api_sweep_with_options(wire.get(), root, axis, options).ok() ? Mvad::eOk : Mvad::eInvalidInput;
}

}  // namespace

Mvad::ErrorStatus checkSweepCurve(const MvDbEntity* entity, bool showMessages) {
  if (!entity) return Mvad::eInvalidInput;
  if (MvDbLine::cast(entity) || MvDbConic::cast(entity) || MvDbHelix::cast(entity)) return Mvad::eOk;
  if (const auto spline = MvDbSpline::cast(entity)) {
    // A degenerate spline is turned down without a message, whatever `showMessages` says.
    if (const Mvad::ErrorStatus status = isDegenerateSpline(spline.get()); status != Mvad::eOk) return status;
  } else if (!MvDbPlanarPolyline::cast(entity) && !MvDb3dPolyline::cast(entity)) {
    return refuse(MvMessage::kUnusableSweepCurve, showMessages);
  }
  return checkWireSelfIntersection(entity, showMessages);
}

Mvad::ErrorStatus checkSweepCurveStrict(const MvDbEntity* entity, bool showMessages) {
  return checkSweepCurve(entity, showMessages) == Mvad::eOk ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus checkWireSelfIntersection(const MvDbEntity* entity, bool showMessages) {
  Owned<BODY> wire;
  // Failure to build the wire is passed on silently; only a real crossing is reported.
  if (const Mvad::ErrorStatus status = wireBodyFromEntity(entity, wire); status != Mvad::eOk) return status;
  return api_check_wire_self_inters(wire.get()).ok() ? Mvad::eOk
                                                     : refuse(MvMessage::kSweepCurveSelfIntersects, showMessages);
}

Mvad::ErrorStatus isDegenerateSpline(const MvDbSpline* spline) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  MvGePoint3dArray points;
  MvDoubleArray knots, weights;
  double pointTolerance = 0, knotTolerance = 0;
  if (!spline || spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance,
                                      knotTolerance) != Mvad::eOk) {
    return Mvad::eInvalidInput;
  }
  // A single span has degree + 1 points, so a cubic with 4 points passes and one with 5 is
  // examined. The test also makes sure that the points used below exist.
  if (std::ssize(points) <= degree + 1) return Mvad::eOk;

  const MvGeVector3d along = points[1] - points[0];
  const bool followsAxis = along.isParallelTo(MvGeVector3d::kXAxis) || along.isParallelTo(MvGeVector3d::kYAxis) ||
                           along.isParallelTo(MvGeVector3d::kZAxis);
  const auto isInLine = [&](const MvGePoint3d& point) { return (point - points[1]).isParallelTo(along); };
  // For a cubic, five points from (0, 0, 0) to (4, 0, 0) along x are refused; the same row along
  // (1, 1, 0) passes, since it follows no world axis.
  return followsAxis && std::all_of(points.begin() + 2, points.end(), isInLine) ? Mvad::eInvalidInput : Mvad::eOk;
}

// The axis matters for a curve only. For a region or surface `endsOnAxis` stays false, and
// `closed` is written only on success, so on failure it keeps the caller's value.
Mvad::ErrorStatus checkRevolveProfile(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                      const MvGeVector3d& axisDirection, bool& closed, bool& endsOnAxis, bool& planar) {
  endsOnAxis = false;
  const auto region = MvDbRegion::cast(profile);
  const auto surface = MvDbSurface::cast(profile);
  if (!region && !surface)
    return checkRevolveCurve(profile, toKernel(axisPoint), toUnitVector(axisDirection), closed, endsOnAxis, planar);

  // Only the status counts; the findings are thrown away.
  ProfileAnalysis analysis;
  const Mvad::ErrorStatus status =
      region ? analyseRegionProfile(region.get(), analysis) : analyseSurfaceProfile(surface.get(), analysis);
  planar = status == Mvad::eOk;
  if (planar) closed = true;
  return status;
}
