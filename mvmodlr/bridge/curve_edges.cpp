/*
 * Turns host curves and entities made of curves into kernel edges. edgesFromEntity is the centre:
 * it first tries the simple curves through edgeFromDbCurve, then takes polylines, regions and
 * other compound entities apart and sends their pieces back through edgesFromEntities, so nested
 * entities are handled by recursion. Inside, edges travel as Owned pointers, and release passes
 * them to the caller as they enter a list. edgesForIntersection sits on top and treats arcs,
 * ellipses and unbounded lines in its own way before it falls back to edgesFromEntity.
 */
#include "bridge/curve_edges.h"

#include <algorithm>

#include "geometry/angles.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_planes.h"
#include "geometry/measures.h"
#include "geometry/nurbs_curves.h"
#include "kernel/edges.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/polylines.h"
#include "mv/db/quadrilaterals.h"
#include "mv/db/spline.h"
#include "mv/ge/arc.h"
#include "mv/ge/composite_curve.h"

namespace {

// The length of majorAxis is the major radius, and the edge starts at its tip. A ratio of 1 makes
// a circle.
Owned<EDGE> fullEllipseEdge(const MvDbConic& conic, const MvGeVector3d& majorAxis, double ratio) {
  Owned<EDGE> edge;
  api_mk_ed_ellipse(toKernel(conic.center()), toUnitVector(conic.normal()), toKernel(majorAxis), ratio, 0, kTwoPi,
                    edge.out());
  return edge;
}

Owned<EDGE> arcEdge(const MvDbArc& arc) {
  MvGePoint3d start, end;
  if (arc.getStartPoint(start) != Mvad::eOk || arc.getEndPoint(end) != Mvad::eOk) return nullptr;
  // The kernel would take the ends of an arc without length for those of a whole circle.
  if (arc.totalAngle() * arc.radius() <= SPAresabs) return nullptr;
  Owned<EDGE> edge;
  api_curve_arc_center_edge(toKernel(arc.center()), toKernel(start), toKernel(end), toUnitVector(arc.normal()),
                            edge.out());
  return edge;
}

Owned<EDGE> circleEdge(const MvDbCircle& circle) {
  MvGePoint3d start;
  // The vector from centre to start point has the radius as its length and makes the edge begin
  // where the host's circle does.
  return circle.getStartPoint(start) == Mvad::eOk ? fullEllipseEdge(circle, start - circle.center(), 1) : nullptr;
}

Owned<EDGE> ellipseEdge(const MvDbEllipse& oval) {
  double start = 0, end = 0;
  if (oval.getStartParam(start) != Mvad::eOk || oval.getEndParam(end) != Mvad::eOk) return nullptr;
  ellipse path(toKernel(oval.center()), toUnitVector(oval.normal()), toKernel(oval.majorAxis()), oval.radiusRatio());
  // The host's start and end parameters cut the full ellipse down to the part that is drawn.
  path.limit({start, end});
  Owned<EDGE> edge;
  api_make_edge_from_curve(path, edge.out());
  return edge;
}

MvGePoint3dArray distinctPoints(std::span<const MvGePoint3d> points) {
  MvGePoint3dArray distinct;
  for (const MvGePoint3d& point : points) {
    // The first of equal points stays in its place, so the order of the outline is kept.
    if (!distinct.contains(point)) distinct.push_back(point);
  }
  return distinct;
}

Owned<EDGE> splineEdge(const MvDbSpline& spline) {
  const std::unique_ptr<MvGeCurve3d> curve = spline.getMvGeCurve();
  if (!curve) return nullptr;
  // A straight spline with control points A, A, B, B has two distinct ones and becomes a plain
  // line edge. With a third distinct point, even on the same line, it stays a curve.
  if (planarityOf(spline) == MvDb::kLinear && distinctPoints(spline.controlPoints()).size() <= 2)
    return lineEdge(curve->startPoint(), curve->endPoint());
  return edgeFromGeCurve(*curve);
}

Mvad::ErrorStatus edgesFromPieces(const MvDbEntity& entity, ENTITY_LIST& edges) {
  MvDbEntityArray pieces;
  entity.explode(pieces);
  return edgesFromEntities(pieces, edges);
}

Mvad::ErrorStatus edgesFromPolyline(const MvDbEntity* polyline, const std::unique_ptr<MvGeNurbCurve3d>& splineFit,
                                    ENTITY_LIST& edges) {
  if (!polyline) return Mvad::eInvalidInput;
  // Without a spline fit the polyline is exploded, and each piece becomes an edge of its own kind.
  if (!splineFit) return edgesFromPieces(*polyline, edges);
  edgesFromCompositeCurve(*splineFit, edges);
  return Mvad::eOk;
}

// The part of a ray or construction line that lies between the planes of the box's faces.
Owned<EDGE> clippedEdge(const MvDbUnboundedLine& line, const SPAbox& box) {
  constexpr double kParallel = 1e-10;
  if (box.empty()) return nullptr;
  const MvGePoint3d& base = line.basePoint();
  const MvGeVector3d& direction = line.unitDir();
  SPAinterval reach;
  for (int axis = 0; axis < 3; ++axis) {
    // A line parallel to a pair of planes never crosses them, and the division below would blow
    // up, so that axis is left out.
    if (!exceedsTol(direction[axis], kParallel)) continue;
    const SPAinterval& slab = box.range(axis);
    // The direction has unit length, so these parameters are distances from the base point. The
    // spans are joined, not intersected, so the edge reaches the farthest planes. A line from
    // (-5,5,5) along x through a box from 0 to 10 on each axis gets 5 to 15 from x alone.
    reach |= {(slab.start_pt() - base[axis]) / direction[axis], (slab.end_pt() - base[axis]) / direction[axis]};
  }
  // A line that passes squarely through a flat box needs a length all the same.
  if (reach.length() <= SPAresabs) reach = reach.enlarged(box.diagonal());
  // A ray begins at its base point even when the box is further on: in the example above it runs
  // from 0 to 15, a construction line from 5 to 15.
  const double from = line.isKindOf(MvDbRay::desc()) ? 0 : reach.start_pt();
  // The end does not fall behind the base point: a construction line with a reach of -15 to -5
  // gives an edge from -15 to 0.
  return lineEdge(base + direction * from, base + direction * std::max(reach.end_pt(), 0.0));
}

}  // namespace

Owned<EDGE> edgeFromDbCurve(const MvDbEntity* entity) {
  if (const auto line = MvDbLine::cast(entity)) return lineEdge(line->startPoint(), line->endPoint());
  if (const auto arc = MvDbArc::cast(entity)) return arcEdge(*arc);
  if (const auto circle = MvDbCircle::cast(entity)) return circleEdge(*circle);
  if (const auto oval = MvDbEllipse::cast(entity)) return ellipseEdge(*oval);
  if (const auto spline = MvDbSpline::cast(entity)) return splineEdge(*spline);
  return nullptr;
}

void edgesFromCompositeCurve(const MvGeCurve3d& curve, ENTITY_LIST& edges) {
  if (curve.type() != MvGe::kCompositeCurve3d) {
    edges.add(edgeFromGeCurve(curve).release());
    return;
  }
  // Composite curves may hold others; the recursion flattens them and keeps the pieces in order.
  for (const auto& piece : static_cast<const MvGeCompositeCurve3d&>(curve).getCurveList())
    edgesFromCompositeCurve(*piece, edges);
}

void lineEdgesFromPoints(std::span<const MvGePoint3d> points, ENTITY_LIST& edges) {
  // Counting from 1 makes an empty list or a single point give no edge; n points give n - 1.
  for (size_t i = 1; i < points.size(); ++i) edges.add(lineEdge(points[i - 1], points[i]).release());
}

Mvad::ErrorStatus edgesFrom2dPolyline(const MvDb2dPolyline* polyline, ENTITY_LIST& edges) {
  return edgesFromPolyline(polyline, polyline2dToNurbCurve(polyline), edges);
}

Mvad::ErrorStatus edgesFrom3dPolyline(const MvDb3dPolyline* polyline, ENTITY_LIST& edges) {
  return edgesFromPolyline(polyline, polyline3dToNurbCurve(polyline), edges);
}

Mvad::ErrorStatus edgesFromEntity(const MvDbEntity* entity, ENTITY_LIST& edges) {
  // A null here does not end the matter: a simple curve that gave no edge is still tried against
  // the kinds below, where the MvDbCurve branch works from its geometry.
  if (Owned<EDGE> edge = edgeFromDbCurve(entity)) {
    edges.add(edge.release());
  } else if (const auto planar = MvDb2dPolyline::cast(entity)) {
    return edgesFrom2dPolyline(planar.get(), edges);
  } else if (const auto spatial = MvDb3dPolyline::cast(entity)) {
    return edgesFrom3dPolyline(spatial.get(), edges);
  } else if (const auto region = MvDbRegion::cast(entity)) {
    MvDbEntityArray curves;
    mvdbExplodeRegion(region.get(), curves);
    return edgesFromEntities(curves, edges);
  } else if (MvDbPolyline::cast(entity) || MvDbPlaneSurface::cast(entity)) {
    return edgesFromPieces(*entity, edges);
  } else if (const auto other = MvDbCurve::cast(entity)) {
    if (const std::unique_ptr<MvGeCurve3d> curve = other->getMvGeCurve()) edgesFromCompositeCurve(*curve, edges);
  } else if (const auto shape = MvDbQuadrilateral::cast(entity)) {
    MvGePoint3dArray outline = distinctCorners(*shape);
    // Repeating the first corner closes the outline. Four distinct corners give five points and
    // four edges; when two corners coincide, three edges remain.
    outline.push_back(outline.front());
    lineEdgesFromPoints(outline, edges);
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus edgesFromEntities(const MvDbEntityArray& entities, ENTITY_LIST& edges) {
  // The status of each entity is dropped, so one that gives nothing does not stop the others.
  for (const MvDbEntityPtr& entity : entities) edgesFromEntity(entity.get(), edges);
  return Mvad::eOk;
}

Mvad::ErrorStatus edgesForIntersection(BODY* body, const MvDbEntityArray& entities, ENTITY_LIST& edges,
                                       bool fullCurves) {
  for (const MvDbEntityPtr& entity : entities) {
    if (const auto arc = MvDbArc::cast(entity); arc && fullCurves) {
      // On a whole circle the starting point does not matter, so any vector square to the normal
      // will do once it has the radius as its length.
      edges.add(fullEllipseEdge(*arc, arc->normal().perpVector() * arc->radius(), 1).release());
    } else if (const auto oval = MvDbEllipse::cast(entity); oval && fullCurves) {
      edges.add(fullEllipseEdge(*oval, oval->majorAxis(), oval->radiusRatio()).release());
    } else if (const auto line = MvDbUnboundedLine::cast(entity); line && !fullCurves) {
      // With fullCurves set, unbounded lines are not clipped to the box but go the general way
      // below.
      edges.add(clippedEdge(*line, entityBox(body)).release());
    } else {
      edgesFromEntity(entity.get(), edges);
    }
  }
  // The test is on the whole list, so edges that were in it before the call also make the result
  // eOk.
  return edges.empty() ? Mvad::eInvalidInput : Mvad::eOk;
}

MvGePoint3dArray distinctCorners(const MvDbQuadrilateral& shape) { return distinctPoints(shape.outline()); }
