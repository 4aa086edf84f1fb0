/*
 * Edits the net and knots of a single spline face. Each public edit reaches editSplineOf, which
 * hands a lambda the object to change and a copy of its surface, taken once the transform is in
 * the geometry. Knot insertion and single point edits put the changed copy back into the face
 * themselves and keep the trim state; the other edits turn the surface into arrays and pass them
 * to setNurbSurfaceData, which chooses between keeping the trim and replacing the body.
 */
#include <algorithm>
#include <cmath>

#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "geometry/nurbs_surfaces.h"
#include "geometry/single_face.h"
#include "geometry/trimmed_splines.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/control_nets.h"
#include "runtime/catch_status.h"

using Mvad::ErrorStatus;

// What the kernel raises here is its refusal of the caller's values.
ErrorStatus KvModelerGeometryFull::editSpline(const std::function<Status(bs3_surface&)>& edit) {
  // The transform has to go in before the surface is read, so that the copy and the caller's
  // points share one space.
  applyBodyTransform();
  bs3_surface copy = singleFaceBs3Surface(body());
  if (!copy) return Mvad::eModelingFailure;
  return catchStatus([&] { return edit(copy); }, Mvad::eInvalidInput);
}

// The transform that goes into the geometry would outlast a refusal, so a body that has one is edited as a copy first.
ErrorStatus KvModelerGeometryFull::editSplineOf(
    const std::function<Status(KvModelerGeometryFull&, bs3_surface&)>& edit) {
  if (BODY* held = singleBody(); held && held->transform()) {
    // The edit runs to its end on the trial object, and a refusal returns before this object has
    // changed. After a success it runs a second time on the real body, so an edit must work only
    // through the target it is given and must give the same result twice.
    const MvSmartPtr<KvModelerGeometryFull> trial = createObject();
    ENTITY_LIST copy;
    copy.add(copyBody(held).release());
    trial->setEntities(copy, satVersion);
    trial->nurbsTrimState = nurbsTrimState;
    if (const Status status = trial->editSpline([&](bs3_surface& surface) { return edit(*trial, surface); });
        status != Mvad::eOk) {
      return status;
    }
  }
  return editSpline([&](bs3_surface& surface) { return edit(*this, surface); });
}

void KvModelerGeometryFull::splineChanged() {
  // Saved first because bodyChanged resets the state to unknown, which would force a new
  // measurement.
  const NurbsTrimState trimState = nurbsTrimState;
  bodyChanged();
  nurbsTrimState = trimState;
}

ErrorStatus KvModelerGeometryFull::insertKnot(double param, SurfaceDirection direction) {
  return editSplineOf([&](KvModelerGeometryFull& target, bs3_surface& edited) {
    if (!std::isfinite(param)) return Mvad::eInvalidInput;
    const auto& knots = direction == SurfaceDirection::kU ? bs3_surface_knots_u(edited) : bs3_surface_knots_v(edited);
    // A knot already present is a success without change: with knots 0, 0, 1, 1 a param of 1 is
    // found twice and nothing is added, so this call never raises a multiplicity. The match is
    // exact, with no tolerance.
    if (std::ranges::count(knots, param) > 0) return Mvad::eOk;
    // Shape and parameters stay, and so the boundary does.
    bs3_surface_add_knot(param, 1, edited, toKernel(direction), 0);
    singleSplineFaceSurfaceForUpdate(target.body())->set_sur(edited);
    target.splineChanged();
    return Mvad::eOk;
  });
}

ErrorStatus KvModelerGeometryFull::insertNetLine(SurfaceDirection direction, double param,
                                                 const MvGePoint3dArray& points, const MvDoubleArray& weights) {
  // Checked ahead of editSplineOf, so that bad arguments are refused before a transform is moved
  // or a trial copy made.
  if (points.empty() || !std::isfinite(param)) return Mvad::eInvalidInput;
  return editSplineOf([&](KvModelerGeometryFull& target, const bs3_surface& held) {
    const std::optional<MvNurbSurfaceData> data = withLineInserted(held, direction, param, {points, weights});
    // The call goes to the target and not to this object, since on a trial run it would otherwise
    // change the real body. No data means that the net stays as it is, which counts as success.
    return data ? target.setNurbSurfaceData(*data) : Mvad::eOk;
  });
}

ErrorStatus KvModelerGeometryFull::insertControlPointsAtU(double u, const MvGePoint3dArray& points,
                                                          const MvDoubleArray& weights) {
  return insertNetLine(SurfaceDirection::kU, u, points, weights);
}

ErrorStatus KvModelerGeometryFull::insertControlPointsAtV(double v, const MvGePoint3dArray& points,
                                                          const MvDoubleArray& weights) {
  return insertNetLine(SurfaceDirection::kV, v, points, weights);
}

ErrorStatus KvModelerGeometryFull::removeNetLine(SurfaceDirection direction, int index) {
  return editSplineOf([&](KvModelerGeometryFull& target, const bs3_surface& held) {
    const std::optional<MvNurbSurfaceData> data = withLineRemoved(held, direction, index);
    // As with insertion, a removal that yields no data leaves the net alone and reports success.
    return data ? target.setNurbSurfaceData(*data) : Mvad::eOk;
  });
}

ErrorStatus KvModelerGeometryFull::removeControlPointsAtU(int index) {
  return removeNetLine(SurfaceDirection::kU, index);
}

ErrorStatus KvModelerGeometryFull::removeControlPointsAtV(int index) {
  return removeNetLine(SurfaceDirection::kV, index);
}

ErrorStatus KvModelerGeometryFull::setControlPoints(int countU, int countV, const MvGePoint3dArray& points) {
  return editSplineOf([&](KvModelerGeometryFull& target, const bs3_surface& held) {
    MvNurbSurfaceData data;
    bs3SurfaceToNurbArrays(held, data);
    // The counts must match in each direction, not just in total: a 3 by 4 call on a 4 by 3 net is
    // refused although both have 12 points. The rest of the arrays is kept from the held surface.
    if (countU != data.numU || countV != data.numV) return Mvad::eInvalidInput;
    data.controlPoints = points;
    return target.setNurbSurfaceData(data);
  });
}

ErrorStatus KvModelerGeometryFull::setControlPointAt(int i, int j, const MvGePoint3d& point, double weight) {
  return editSplineOf([&](KvModelerGeometryFull& target, bs3_surface& edited) {
    if (!isInNet(edited, i, j)) return Mvad::eInvalidIndex;
    bs3_surface_set_ctrlpt(edited, i, j, toKernel(point), weight);
    // Unlike a new knot, a moved point changes the shape, so the face's bounds have to be
    // refreshed along with its surface.
    if (!refreshSplineFaceBounds(target.body(), edited)) return Mvad::eModelingFailure;
    target.splineChanged();
    return Mvad::eOk;
  });
}
