// Where the held body meets another host entity.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/curve_edges.h"
#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/bounded_curve.h"
#include "kernel/query.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/db/conics.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/ge/plane.h"
#include "operations/curve_intersections.h"
#include "operations/edge_projection.h"
#include "operations/imprint.h"
#include "operations/intersection_entities.h"

namespace {

bool extendsOther(IntersectionKind kind) {
  return kind == IntersectionKind::kExtendOther || kind == IntersectionKind::kExtendBoth;
}

// Takes the body's share out of an extension: kExtendThis becomes kBounded and kExtendBoth becomes
// kExtendOther, while any other kind stays.
IntersectionKind withBodyBounded(IntersectionKind kind) {
  if (kind == IntersectionKind::kExtendThis) return IntersectionKind::kBounded;
  return kind == IntersectionKind::kExtendBoth ? IntersectionKind::kExtendOther : kind;
}

Mvad::ErrorStatus edgesOfOther(BODY* body, const MvDbEntity* entity, IntersectionKind kind, ENTITY_LIST& edges) {
  // The kind already matters here, as the edges are made, because some curves can be extended at
  // this stage and not during the intersection.
  return edgesForIntersection(body, {const_cast<MvDbEntity*>(entity)}, edges, extendsOther(kind));
}

// Arcs and ellipses have been extended with their edges; splines and closed polylines have no extension.
IntersectionKind kindInSpace(const MvDbEntity* entity, IntersectionKind kind) {
  const bool isPolyline = MvDbPolyline::cast(entity) || MvDb3dPolyline::cast(entity);
  // A closed polyline has no ends to extend. An open one is not complete, so it keeps kExtendOther
  // for the intersection itself.
  const bool isComplete = isPolyline ? MvDbCurve::cast(entity)->isClosed()
                                     : MvDbSpline::cast(entity) || MvDbArc::cast(entity) || MvDbEllipse::cast(entity);
  return isComplete ? IntersectionKind::kBounded : withBodyBounded(kind);
}

// Extending a polyline edge by edge would stretch its inner segments too, so
// intersectWithProjected treats this case apart.
bool extendsEndSegmentsOnly(const MvDbEntity* entity, IntersectionKind kind) {
  const bool isPolyline = MvDbPlanarPolyline::cast(entity) || MvDb3dPolyline::cast(entity);
  return kind == IntersectionKind::kExtendOther && isPolyline && !MvDbCurve::cast(entity)->isClosed();
}

IntersectionKind kindInProjection(const MvDbEntity* entity, IntersectionKind kind) {
  const MvDbCurvePtr curve = MvDbCurve::cast(entity);
  if (!curve) return withBodyBounded(kind);
  // An open polyline under kExtendOther is bounded here because its end segments get a pass of
  // their own. Other open curves keep their kind, kExtendThis included.
  return curve->isClosed() || extendsEndSegmentsOnly(entity, kind) ? IntersectionKind::kBounded : kind;
}

// Keeps the candidates that lie on the bounded part of at least one edge, which drops points found
// beyond an edge's end. An edge that yields no bounded curve takes no part.
void appendPointsOnEdges(const MvGePoint3dArray& candidates, const ENTITY_LIST& edges, MvGePoint3dArray& points) {
  std::vector<bounded_curve> stretches;
  for (const EDGE* edge : edges.array<EDGE>()) {
    if (std::optional<bounded_curve> stretch = get_bounded_curve(edge)) stretches.push_back(std::move(*stretch));
  }
  for (const MvGePoint3d& point : candidates) {
    const auto holdsIt = [&](const bounded_curve& stretch) { return stretch.test_point(toKernel(point)); };
    // A candidate is added once even where it lies on several edges, as at a corner.
    if (std::ranges::any_of(stretches, holdsIt)) points.append(point);
  }
}

}  // namespace

Mvad::ErrorStatus KvModelerGeometryFull::intersectWith(const MvDbEntity* entity, IntersectionKind kind,
                                                       MvGePoint3dArray& points, GsMarker marker,
                                                       GsMarker otherMarker) const {
  BODY* held = firstBody();
  if (!held) return Mvad::eModelingFailure;
  OwnedEntityList edges;
  if (!entity || edgesOfOther(held, entity, kind, edges) != Mvad::eOk) return Mvad::eInvalidInput;
  Owned<BODY> wire;
  // The wire takes the edges over and has to live until the intersection is done.
  if (wireBodiesFromEdges(std::move(edges), wire) != Mvad::eOk) return Mvad::eInvalidInput;

  intersectBodyEdges(held, wire.get(), kindInSpace(entity, kind), &points, marker, otherMarker);
  return Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::intersectWithProjected(const MvDbEntity* entity, IntersectionKind kind,
                                                                const MvGePlane& onto, MvGePoint3dArray& points,
                                                                GsMarker marker, GsMarker otherMarker) const {
  BODY* held = firstBody();
  if (!held) return Mvad::eModelingFailure;
  // Without a normal there is no way to project.
  if (!entity || onto.normal().isZeroLength()) return Mvad::eInvalidInput;
  // These edges belong to the body, so they sit in a plain list, whereas those made for the other
  // entity are owned here.
  ENTITY_LIST ownEdges;
  if (!api_get_edges(held, ownEdges).ok() || ownEdges.empty()) return Mvad::eModelingFailure;
  OwnedEntityList otherEdges;
  if (const Status status = edgesOfOther(held, entity, kind, otherEdges); status != Mvad::eOk) return status;

  const plane target(toKernel(onto.pointOnPlane()), toUnitVector(onto.normal()));
  // Both sets are flattened onto the same plane, so curves that pass each other at different
  // heights can meet. The projections are separate edges, and the body's own are kept for the last
  // step.
  const OwnedEntityList own = projectEdgesToPlane(ownEdges, target), other = projectEdgesToPlane(otherEdges, target);
  // Both passes gather their points here, because these must be checked against the body's edges
  // before the caller gets them.
  MvGePoint3dArray found;
  curveCurveIntersections(own, other, kindInProjection(entity, kind), &found, marker, otherMarker);
  // A second pass takes the first and last edge alone, now extended. For a polyline of four
  // segments, the first pass uses four bounded edges and this one uses edges 0 and 3; with a
  // single segment both are the same edge.
  if (extendsEndSegmentsOnly(entity, kind))
    curveCurveIntersections(own, {other.first(), other[other.count() - 1]}, kind, &found, marker);
  // The check runs against the body's unprojected edges, so an extension of the body leaves no
  // points past their ends.
  appendPointsOnEdges(found, ownEdges, points);
  return Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::createIntersectionEntities(const MvDbEntity* entity,
                                                                    const MvGeVector3d& direction,
                                                                    MvDbEntityArray& entities) const {
  // An empty geometry meets nothing, which counts as success with no entities added.
  return isNull() ? Mvad::eOk : intersectWithEntity(firstBody(), entity, direction, entities);
}

Mvad::ErrorStatus KvModelerGeometryFull::imprintEntity(const MvDbEntity* entity) {
  if (!entity || MvDbLeader::cast(entity)) return Mvad::eInvalidInput;
  BODY* held = singleBody();
  if (!held) return Mvad::eOk;

  const Status status = imprintOnBody(*entity, held);
  // The held body is altered in place, so bodyChanged has to follow a successful imprint; after a
  // failure it is not called.
  if (status == Mvad::eOk) bodyChanged();
  return status;
}
