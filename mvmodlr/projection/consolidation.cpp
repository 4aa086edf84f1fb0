/*
 * Removes curves that are drawn more than once, first within a group, then between pairs of
 * groups. Groups have to be rebuilt before any of this, since merging and hiding work on their
 * curves. A spent curve is null in its list until dropSpentCurves clears it away, and a group that
 * loses its last curve this way gives up its segments too.
 */
#include "projection/consolidation.h"

#include <algorithm>
#include <iterator>

#include "mv/ge/nurb_curve.h"
#include "projection/arc_overlap.h"
#include "projection/arc_rebuilding.h"
#include "projection/collinear_segments.h"
#include "projection/spline_fitting.h"

namespace {

// The boxes only tell which curves may meet. A spline lies inside the box of its control points, which is found in a
// fraction of the time that its own takes: a fine silhouette has thousands of spans.
void extendBoxByCurve(Box& box, const MvGeCurve3d& curve) {
  if (const auto* spline = dynamic_cast<const MvGeNurbCurve3d*>(&curve)) {
    for (const MvGePoint3d& point : spline->controlPoints()) extendBoxByPoint(box, point);
    return;
  }
  const MvGeBoundBlock3d block = curve.boundBlock();
  extendBoxByBox(box, {block.minPoint(), block.maxPoint()});
}

void extendGroupBoxByCurves(SegmentGroup& group) {
  for (const CurvePtr& curve : group.curves) extendBoxByCurve(group.box, *curve);
}

// The most that the group's box can grow to while other groups' arcs are merged into its own.
Box reachOf(const SegmentGroup& group) {
  // A merge can at most close an arc to its whole conic, so the index in consolidateContext, built
  // once from these boxes, still finds groups that grow later.
  Box reach = group.box;
  for (const CurvePtr& curve : group.curves) {
    const CurvePtr whole = wholeConic(*curve);
    extendBoxByCurve(reach, whole ? *whole : *curve);
  }
  return reach;
}

void dropSpentCurves(SegmentGroup& group) {
  // The erase count matters: a group that never had curves erases nothing and keeps its segments,
  // which are still to be drawn.
  if (std::erase(group.curves, nullptr) > 0 && group.curves.empty()) group.markAllSegmentsRemoved();
}

void dropSegmentsDrawnBy(SegmentGroup& group, const SegmentGroup& other) {
  if (areSegmentsOnCurves(other, group)) group.markAllSegmentsRemoved();
}

void consolidatePair(SegmentGroup& a, SegmentGroup& b, const MvGeTol& tol) {
  if (a.tangentEdge == b.tangentEdge) return mergeCurvesOfGroups(a, b, tol);
  // Only the tangent group loses curves here; the ordinary one stays whole.
  hideCoveredCurves(a.tangentEdge ? a : b, a.tangentEdge ? b : a, tol);
}

}  // namespace

void mergeCurvesInGroup(SegmentGroup& group, const MvGeTol& tol) {
  const std::span curves(group.curves);
  for (std::size_t i = 0; i < curves.size(); ++i) mergeArcs(curves[i], curves.subspan(i + 1), tol);
  dropSpentCurves(group);
}

void mergeCurvesOfGroups(SegmentGroup& a, SegmentGroup& b, const MvGeTol& tol) {
  if (areBoxesSeparated(a.box, b.box, tol)) return;
  if (a.curves.empty()) return dropSegmentsDrawnBy(a, b);
  if (b.curves.empty()) return dropSegmentsDrawnBy(b, a);
  for (CurvePtr& curve : a.curves) mergeArcs(curve, b.curves, tol);
  dropSpentCurves(a);
  // The arcs of b may have grown by those of a, and later box tests must see the new size.
  extendGroupBoxByCurves(b);
}

void hideCoveredCurves(SegmentGroup& hidden, const SegmentGroup& visible, const MvGeTol& tol) {
  if (areBoxesSeparated(hidden.box, visible.box, tol) || visible.curves.empty()) return;
  if (hidden.curves.empty()) return dropSegmentsDrawnBy(hidden, visible);
  // Counts by index because the list grows: remainders that subtractArcs splits off are appended
  // and then visited in turn. They are gathered in extra first, as appending to the list during
  // the call could move the curve being cut.
  for (std::size_t i = 0; i < hidden.curves.size(); ++i) {
    Curves extra;
    subtractArcs(hidden.curves[i], visible.curves, extra, tol);
    std::ranges::move(extra, std::back_inserter(hidden.curves));
  }
  dropSpentCurves(hidden);
}

void rebuildContextGroups(ProjectionContext& context) {
  for (SegmentGroup& group : context.groups) rebuildGroup(group, context.projector, context.tol);
}

void hideContextCurves(ProjectionContext& hidden, ProjectionContext& visible) {
  rebuildContextGroups(visible);
  rebuildContextGroups(hidden);
  const BoxIndex index = BoxIndex::of(visible.groups, &SegmentGroup::box);
  for (SegmentGroup& group : hidden.groups) {
    for (const std::size_t i : index.touching(group.box, hidden.tol)) {
      hideCoveredCurves(group, visible.groups[i], hidden.tol);
    }
  }
}

void consolidateContext(ProjectionContext& context) {
  std::vector<SegmentGroup>& groups = context.groups;
  const MvGeTol& tol = context.tol;
  rebuildContextGroups(context);
  for (SegmentGroup& group : groups) mergeCurvesInGroup(group, tol);

  const BoxIndex index = BoxIndex::of(groups, reachOf);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (const std::size_t j : index.touching(groups[i].box, tol)) {
      if (j > i) consolidatePair(groups[i], groups[j], tol);
    }
  }

  for (SegmentGroup& group : groups) {
    // Arcs that grew by those of other groups may now meet each other, hence the second merge.
    // Spline groups are not joined, because emitGroupEntities fits curves through their records.
    mergeCurvesInGroup(group, tol);
    if (group.curves.empty() && !isSplineGroup(group)) joinSegmentsUntilStable(group, tol);
  }
}
