/*
 * Finds the faces and other subentities that a user's pick or a ray meets, and appends their ids.
 * A point pick goes straight to the kernel with a radius, while the window, fence and polygon
 * modes are first turned into an outline whose crossed edges lead to faces. An outline that does
 * not suit its mode selects nothing and is not an error.
 */
#include <algorithm>

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/containment.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/picking.h"
#include "runtime/api_block.h"

namespace {

constexpr double kSmallestAperture = 1e-6;
constexpr double kWindowLevelTolerance = 1e-10;

// Takes two opposite corners at the same height and gives a closed outline of five points. Corners
// (0,0,5) and (4,3,5) give (0,0,5), (4,0,5), (4,3,5), (0,3,5) and (0,0,5) again.
MvGePoint3dArray windowOutline(const MvGePoint3d& a, const MvGePoint3d& b) {
  if (!isEqualWithTol(a.z, b.z, kWindowLevelTolerance)) return {};
  return {a, {b.x, a.y, a.z}, b, {a.x, b.y, b.z}, a};
}

// Empty when the points do not suit the mode.
MvGePoint3dArray selectionOutline(SelectionMode mode, MvGePoint3dArray points) {
  if (mode == SelectionMode::kWindow && points.size() == 2) return windowOutline(points[0], points[1]);
  if (mode == SelectionMode::kFence && points.size() >= 2) return points;
  if (mode != SelectionMode::kPolygon || points.size() < 3) return {};
  // A polygon is closed by repeating its first point, while a fence stays open. The list is a
  // copy, so the caller's points do not change.
  points.append(points.front());
  return points;
}

}  // namespace

Mvad::ErrorStatus KvModelerGeometryFull::selectSubentities(SelectionMode mode, const MvGePoint3dArray& points,
                                                           const MvGeVector3d& viewDirection, MvDbSubentIdArray& ids,
                                                           const double* aperture) const {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;

  const MvGeVector3d view = viewDirection.normal();
  ENTITY_LIST selected;
  apiBlock([&] {
    if (mode == SelectionMode::kPoint) {
      // A missing, zero or negative aperture ends up as the smallest radius.
      const double radius = std::max(kSmallestAperture, aperture ? *aperture : 0);
      // Point mode without a point selects all the faces in the index.
      selected = points.empty() ? subentIndex.list(MvDb::kFaceSubentType) : pickAtPoint(held, points[0], view, radius);
    } else if (const MvGePoint3dArray outline = selectionOutline(mode, points); !outline.empty()) {
      selected = facesOfEdges(edgesCrossingSelection(outline, view, held));
    }
  });
  for (const ENTITY* subentity : selected) ids.append(subentIndex.idOf(subentity));
  return Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::rayTest(const MvGePoint3d& start, const MvGeVector3d& direction, double radius,
                                                 MvDbSubentIdArray& ids, MvDoubleArray& parameters) const {
  BODY* held = body();
  // No body means no hits, which counts as success here, unlike in selectSubentities.
  if (!held) return Mvad::eOk;

  entity_hit_list hits;
  apiBlock([&] { return api_ray_fire(held, {toKernel(start), toUnitVector(direction), radius, 1}, hits); });
  // Both arrays grow by one for each hit, so entries appended together describe the same hit.
  for (const entity_hit& hit : hits) {
    parameters.append(hit.ray_param);
    ids.append(getSubentIdOf(hit.entity));
  }
  return Mvad::eOk;
}
