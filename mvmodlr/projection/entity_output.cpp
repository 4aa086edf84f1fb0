/*
 * Turns curves and segment records into host entities. emitContextEntities walks the groups,
 * emitGroupEntities picks one form of output for each, and curveToDbEntity maps a single curve by
 * its type. segmentsToLines bypasses the groups and gives a line for each segment.
 */
#include "projection/entity_output.h"

#include <algorithm>
#include <iterator>

#include "geometry/comparisons.h"
#include "kernel/hidden_lines.h"
#include "kernel/topology.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "projection/arc_rebuilding.h"
#include "projection/spline_fitting.h"

namespace {

// Null when the entity refuses the curve; emitCurves then leaves it out.
template <class Entity>
MvDbEntityPtr entityFrom(const MvGeCurve3d& curve) {
  MvSmartPtr<Entity> entity = Entity::createObject();
  return entity->setFromMvGeCurve(curve) == Mvad::eOk ? entity : nullptr;
}

MvDbEntityPtr ellipseToDbEntity(const MvGeEllipArc3d& arc) {
  // Only a full, round ellipse becomes a circle; an arc of one stays an MvDbEllipse even if it is
  // round.
  if (!isWholeTurn(arc) || !arc.isCircular(uniformGeTol(kProjectionTolerance))) return entityFrom<MvDbEllipse>(arc);
  return MvDbCircle::createObject(arc.center(), arc.normal(), arc.majorRadius());
}

MvDbEntityPtr chainToDbEntity(const Chain& chain) {
  if (chain.size() == 2) return MvDbLine::createObject(chain.front(), chain.back());
  const auto polyline = MvDbPolyline::createObject();
  // Drops z, so chains must already be in view coordinates; emitGroupEntities makes them only when
  // isProjectSilhouette2d holds.
  for (const MvGePoint3d& point : chain) polyline->appendVertex({point.x, point.y});
  return polyline;
}

void emitCurves(const Curves& curves, MvDbEntityArray& output) {
  for (const CurvePtr& curve : curves) {
    if (MvDbEntityPtr entity = curveToDbEntity(*curve)) output.append(std::move(entity));
  }
}

}  // namespace

MvDbEntityPtr curveToDbEntity(const MvGeCurve3d& curve) {
  switch (curve.type()) {
    case MvGe::kCircArc3d: return isWholeTurn(curve) ? entityFrom<MvDbCircle>(curve) : entityFrom<MvDbArc>(curve);
    case MvGe::kEllipArc3d: return ellipseToDbEntity(static_cast<const MvGeEllipArc3d&>(curve));
    case MvGe::kLineSeg3d: return MvDbLine::createObject(curve.startPoint(), curve.endPoint());
    case MvGe::kNurbCurve3d: return entityFrom<MvDbSpline>(curve);
    default: return nullptr;
  }
}

void emitGroupEntities(SegmentGroup& group, MvDbEntityArray& output, const Projector& projector, const MvGeTol& tol) {
  // Some callers come here without consolidateContext, and their arcs are first built by this
  // call. After consolidateContext it is a repeat, which must not bring back curves that were
  // merged away.
  rebuildGroup(group, projector, tol);
  if (!group.curves.empty()) {
    emitCurves(group.curves, output);
  } else if (isSplineGroup(group)) {
    emitCurves(fitGroupSplines(group, tol), output);
  } else if (projector.isProjectSilhouette2d()) {
    for (const Chain& chain : chainGroupSegments(group, tol)) output.append(chainToDbEntity(chain));
  } else {
    for (const SegmentRecord& record : group.records) {
      // Groups whose last curve was merged away have all their records removed and so add nothing
      // here. A record's line is a line segment, so curveToDbEntity takes its kLineSeg3d case.
      if (!record.removed) output.append(curveToDbEntity(record.line));
    }
  }
}

void emitContextEntities(ProjectionContext& context, MvDbEntityArray& output, MvDbEntityArray* tangentEdges) {
  for (SegmentGroup& group : context.groups) {
    // Collected per group first, so that the same entities can go to both arrays.
    MvDbEntityArray entities;
    emitGroupEntities(group, entities, context.projector, context.tol);
    output.append(entities);
    if (tangentEdges && group.tangentEdge) tangentEdges->append(entities);
  }
}

void segmentsToLines(const Segments& segments, MvDbEntityArray& output, const MvGePoint3d& planePoint,
                     const MvGeVector3d& planeNormal, bool project) {
  const Projector projector{project ? kProjectOntoPlane : kProjectNone, planeNormal, {}, planePoint};
  for (const IHL_SEGMENT* segment : segments) output.append(curveToDbEntity(SegmentRecord(segment, projector).line));
}

bool segmentsToLinesEdgesFirst(const Segments& segments, MvDbEntityArray& output, const MvGePoint3d& planePoint,
                               const MvGeVector3d& planeNormal, bool project) {
  Segments ordered;
  // Two passes keep the given order within each kind. A segment whose entity does not fit its
  // on_edge flag is in neither and yields no line.
  std::ranges::copy_if(segments, std::back_inserter(ordered), [](const IHL_SEGMENT* segment) {
    return segment->on_edge() && entity_cast<EDGE>(segment->model_ent());
  });
  std::ranges::copy_if(segments, std::back_inserter(ordered), [](const IHL_SEGMENT* segment) {
    return !segment->on_edge() && entity_cast<FACE>(segment->model_ent());
  });
  segmentsToLines(ordered, output, planePoint, planeNormal, project);
  return !segments.empty();
}
