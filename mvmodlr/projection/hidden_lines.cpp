/*
 * Runs the stages that turn bodies into drawn curves: KernelDrawing supplies segments,
 * classification sorts them, a Projector maps them while contexts group them, and the groups are
 * emitted as entities. Visible groups go into front and hidden ones into behind; front is filled
 * first, because hidden lines are trimmed against it. The entry points differ in the projector's
 * mode and in which cleaning stages they run. Each returns before it appends anything if the
 * kernel fails.
 */
#include "projection/hidden_lines.h"

#include <cmath>
#include <optional>

#include "kernel/query.h"
#include "kernel/topology.h"
#include "mv/ge/plane.h"
#include "projection/classification.h"
#include "projection/collinear_segments.h"
#include "projection/consolidation.h"
#include "projection/entity_output.h"
#include "projection/kernel_drawing.h"
#include "runtime/resabs_scope.h"

namespace {

constexpr double kFineDegrees = 3;
constexpr double kFinestDegrees = 0.1;
constexpr int kManyBodies = 100;
constexpr std::size_t kManyFaces = 1000;

// The side test may compare each smooth segment with each other segment.
constexpr uint64_t kCostlyTangentPass = 1'000'000;

bool hasPlane(const HiddenLineView& view) {
  // Lengths cannot cancel each other, so one infinite or NaN coordinate makes the whole sum fail
  // the test. A zero direction is finite but gives no plane.
  return std::isfinite(view.origin.asVector().length() + view.direction.length()) && !view.direction.isZeroLength();
}

bool isSmallModel(const ENTITY_LIST& bodies) {
  if (bodies.count() >= kManyBodies) return false;
  std::size_t faces = 0;
  for (const ENTITY* body : bodies) faces += entities_of<FACE>(body).size();
  return faces < kManyFaces;
}

std::optional<double> normalToleranceLimit(const ENTITY_LIST& bodies, uint32_t quality) {
  if (quality == kQualityFinest) return kFinestDegrees;
  if (quality == kQualityFine || (quality == kQualityFineIfSmall && isSmallModel(bodies))) return kFineDegrees;
  // No limit leaves the refinements as they are; kQualityFineIfSmall ends here too when the model
  // is large.
  return {};
}

// With `spareTime`, a drawing with too many smooth segments loses them all, those on the outline too.
SegmentsByVisibility classify(const Segments& segments, const HiddenLineOptions& options, bool spareTime) {
  SegmentsByVisibility sorted;
  const Segments tangents = classifySilhouetteSegments(segments, sorted, options.dropTangentEdges, options.withHidden);
  // With 500 smooth segments among 2000 the product reaches 1,000,000 and the pass is skipped;
  // with 499 it runs. The product is formed in 64 bits so that it cannot wrap where size_t is
  // narrower.
  const bool skipped = spareTime && uint64_t{tangents.size()} * segments.size() >= kCostlyTangentPass;
  if (!tangents.empty() && !skipped) TangentEdgeFilter(segments).filterTangentSegments(tangents, sorted);
  return sorted;
}

}  // namespace

Mvad::ErrorStatus projectHiddenLines(const ENTITY_LIST& bodies, const HiddenLineView& view,
                                     const HiddenLineOptions& options, bool project, MvDbEntityArray& visible,
                                     MvDbEntityArray& hidden, MvDbEntityArray* tangentEdges) {
  if (project && !hasPlane(view)) return Mvad::eModelingFailure;
  // Must outlive both contexts: their records point to its segments, which are cleaned up when it
  // goes out of scope.
  const KernelDrawing drawing(bodies, view.eye, view.target,
                              {.normalToleranceLimit = normalToleranceLimit(bodies, options.quality)});
  if (drawing.failed()) return Mvad::eModelingFailure;
  SegmentsByVisibility sorted, tangent;
  // Dropping wins over the caller's array: with both set, nothing is added to tangentEdges.
  if (tangentEdges && !options.dropTangentEdges) {
    classifyWithTangentEdges(drawing.segments(), sorted, tangent);
  } else {
    sorted = classify(drawing.segments(), options, false);
  }

  const Projector projector{project ? kProjectOntoPlane : kProjectNone, view.direction, {}, view.origin};
  ProjectionContext front(projector), behind(projector);
  front.addSegmentsToGroups(sorted.visible, false);
  front.addSegmentsToGroups(tangent.visible, true);
  // Straight records are trimmed first and arcs afterwards in hideContextCurves, which rebuilds
  // the curves it compares. Without the projection the hidden segments are added whole, as they
  // lie on the bodies and not in one plane.
  if (options.withHidden && project) {
    mergeOverlappingSegments(behind, front.groups, sorted.hidden, false);
    mergeOverlappingSegments(behind, front.groups, tangent.hidden, true);
    hideContextCurves(behind, front);
  } else if (options.withHidden) {
    behind.addSegmentsToGroups(sorted.hidden, false);
    behind.addSegmentsToGroups(tangent.hidden, true);
  }

  consolidateContext(front);
  // Without hidden lines this context has no groups, so it passes through both stages and emits
  // nothing.
  consolidateContext(behind);
  emitContextEntities(front, visible, tangentEdges);
  emitContextEntities(behind, hidden);
  return Mvad::eOk;
}

Mvad::ErrorStatus projectHiddenLinesOfInstances(const ENTITY_LIST& bodies, const HiddenLineView& view,
                                                const HiddenLineOptions& options, bool perspective,
                                                MvDbEntityArray& visible, MvDbEntityArray& hidden) {
  if (!perspective && !hasPlane(view)) return Mvad::eModelingFailure;
  const ResabsScope resabs(kProjectionTolerance);
  const bool fine = options.quality != kQualityAsRefined;
  const KernelDrawing drawing(
      bodies, view.eye, view.target,
      {.perspective = perspective, .normalToleranceLimit = fine ? std::optional(kFineDegrees) : std::nullopt});
  if (drawing.failed()) return Mvad::eModelingFailure;
  const SegmentsByVisibility sorted = classify(drawing.segments(), options, !fine);

  // projectPoint returns points unchanged in the perspective mode and applies the matrix only in
  // the other.
  const Projector projector{
      perspective ? kProjectSilhouette2d : kProjectToPlaneCoords, view.direction,
      MvGeMatrix3d::worldToPlane(view.direction) * MvGeMatrix3d::translation(view.target - view.origin),
      MvGePoint3d::kOrigin, options.quality};
  ProjectionContext front(projector), behind(projector);
  front.addSegmentsToGroups(sorted.visible, false);
  if (options.withHidden) mergeOverlappingSegments(behind, front.groups, sorted.hidden, false);
  consolidateContext(front);
  hideContextCurves(behind, front);
  consolidateContext(behind);
  emitContextEntities(front, visible);
  emitContextEntities(behind, hidden);
  return Mvad::eOk;
}

Mvad::ErrorStatus projectBodyOntoPlane(BODY* body, const MvGePlane& plane, MvDbEntityArray& output, bool withHidden) {
  const MvGeVector3d normal = plane.normal();
  const KernelDrawing drawing({body}, plane.pointOnPlane() + normal, plane.pointOnPlane(), {});
  if (drawing.failed()) return Mvad::eModelingFailure;
  SegmentsByVisibility sorted;
  // The smooth segments come back as the return value, which is ignored here, so they are never
  // drawn.
  classifySilhouetteSegments(drawing.segments(), sorted, true, true);

  const Projector projector{kProjectToPlaneCoords, normal, MvGeMatrix3d::worldToPlane(plane), MvGePoint3d::kOrigin};
  ProjectionContext front(projector), behind(projector);
  front.addSegmentsToGroups(sorted.visible, false);
  if (withHidden) mergeOverlappingSegments(behind, front.groups, sorted.hidden, false);
  // Gathered apart from output, so that the transform back to the world does not touch entities
  // the caller already had there.
  MvDbEntityArray curves;
  emitContextEntities(front, curves);
  emitContextEntities(behind, curves);

  const MvGeMatrix3d planeToWorld = projector.matrix.inverse();
  for (const MvDbEntityPtr& curve : curves) curve->transformBy(planeToWorld);
  output.append(std::move(curves));
  return Mvad::eOk;
}

Mvad::ErrorStatus computeSilhouetteCurves(const ENTITY_LIST& bodies, const MvGePoint3d& eye, const MvGePoint3d& target,
                                          const MvGeVector3d& direction, MvDbEntityArray& output) {
  const KernelDrawing drawing(bodies, eye, target, {.withHidden = false, .normalToleranceLimit = {}});
  if (drawing.failed()) return Mvad::eModelingFailure;
  ProjectionContext context({kProjectNone, direction, {}, MvGePoint3d::kOrigin});
  // No sorting by visibility is needed, as the kernel was told to leave hidden segments out.
  // Smooth edges stay in, and curves of different groups that coincide are not merged.
  context.addSegmentsToGroups(drawing.segments(), false);
  emitContextEntities(context, output);
  return Mvad::eOk;
}
