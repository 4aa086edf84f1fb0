/*
 * Sorts hidden-line segments by visibility and sets those of smooth edges apart. TangentEdgeFilter
 * then decides which of these still belong in the drawing, by shooting two rays in the view plane
 * from the middle of a segment at the lines of the adjoining faces. The filter is built from the
 * whole drawing before it is asked, and it keeps pointers to the segments, which must outlive it.
 */
#include "projection/classification.h"

#include <algorithm>

#include "geometry/comparisons.h"
#include "kernel/hidden_lines.h"
#include "kernel/query.h"
#include "kernel/tolerance.h"
#include "kernel/topology.h"

namespace {

constexpr MvGeTol kViewTol = uniformGeTol(kProjectionTolerance);

// Asks the kernel about each edge once.
class SmoothEdges {
 public:
  bool hold(const IHL_SEGMENT* segment) {
    EDGE* edge = entity_cast<EDGE>(segment->model_ent());
    if (!edge || !segment->on_edge() || segment->on_silhouette()) return false;
    const auto [known, isNew] = answers_.try_emplace(edge, false);
    bool tangent = false;
    // The entry starts as false, so an edge for which the kernel call fails counts as sharp and is
    // sorted like any other.
    if (isNew) known->second = api_edge_tangent(edge, tangent, SPAresnor).ok() && tangent;
    return known->second;
  }

 private:
  std::unordered_map<const EDGE*, bool> answers_;
};

MvGeLineSeg2d viewLine(const IHL_SEGMENT* segment) {
  return {MvGePoint2d(segment->x_start(), segment->y_start()), MvGePoint2d(segment->x_end(), segment->y_end())};
}

bool isSeenEndOn(const IHL_SEGMENT* segment) {
  return isEqualWithTol(segment->x_start(), segment->x_end(), kProjectionTolerance) &&
         isEqualWithTol(segment->y_start(), segment->y_end(), kProjectionTolerance);
}

bool hitsAwayFromStart(const MvGeRay2d& ray, const MvGeLineSeg2d& line) {
  MvGePoint2d point;
  // The ray starts on the segment itself, so a line through that same point, such as one lying on
  // top of it, is no hit.
  return ray.intersectWith(line, point, kViewTol) && !point.isEqualTo(ray.pointOnLine(), kViewTol);
}

}  // namespace

void SegmentsByVisibility::add(const IHL_SEGMENT* segment) {
  (segment->visible() ? visible : hidden).push_back(segment);
}

Segments classifySilhouetteSegments(const Segments& segments, SegmentsByVisibility& sorted, bool setTangentsApart,
                                    bool keepHidden) {
  SmoothEdges smoothEdges;
  Segments tangents;
  for (const IHL_SEGMENT* segment : segments) {
    if (!setTangentsApart || !smoothEdges.hold(segment)) {
      sorted.add(segment);
    } else if (keepHidden || segment->visible()) {
      tangents.push_back(segment);
    }
  }
  return tangents;
}

void classifyWithTangentEdges(const Segments& segments, SegmentsByVisibility& sorted, SegmentsByVisibility& tangent) {
  const Segments tangents = classifySilhouetteSegments(segments, sorted, true, true);
  // Built from all segments, because sharp edges and silhouettes bound the faces too.
  TangentEdgeFilter filter(segments);
  for (const IHL_SEGMENT* segment : tangents) {
    (filter.isTangentSegmentOnOutline(segment) ? sorted : tangent).add(segment);
  }
}

TangentEdgeFilter::TangentEdgeFilter(const Segments& drawing) {
  for (const IHL_SEGMENT* segment : drawing) {
    // A segment without an entity cannot be matched to an edge or face, and one seen end-on is
    // just a point in the view.
    if (!segment->model_ent() || isSeenEndOn(segment)) continue;
    linesOfEntity_[segment->model_ent()].push_back({segment, viewLine(segment)});
  }
}

const TangentEdgeFilter::ViewSegments& TangentEdgeFilter::linesOfFace(FACE* face) {
  // Later insertions do not move the values of an unordered_map, so `neighbours_` may hold
  // pointers to these lists.
  const auto [entry, isNew] = linesOfFace_.try_emplace(face);
  ViewSegments& lines = entry->second;
  if (!isNew) return lines;
  lines = linesOfEntity_[face];
  for (const EDGE* edge : entities_of<EDGE>(face)) std::ranges::copy(linesOfEntity_[edge], std::back_inserter(lines));
  return lines;
}

void TangentEdgeFilter::setCurrentEdge(ENTITY* edge) {
  // Consecutive segments of one edge share the neighbours, so input grouped by edge saves work.
  // The lists of the faces are kept in any case.
  if (edge == currentEdge_) return;
  currentEdge_ = edge;
  // The edge's own lines take part, since a curved edge can face another stretch of itself.
  // Without an owning body they are the only ones.
  neighbours_ = {&linesOfEntity_[edge]};
  ENTITY* owner = nullptr;
  if (!api_get_owner(edge, owner).ok() || !entity_cast<BODY>(owner)) return;
  for (FACE* face : entities_of<FACE>(edge)) neighbours_.push_back(&linesOfFace(face));
  // A blend beside a plate full of holes usually settles the question without the plate.
  std::ranges::sort(neighbours_, {}, &ViewSegments::size);
}

bool TangentEdgeFilter::isTangentSegmentOnOutline(const IHL_SEGMENT* segment) {
  const MvGeLineSeg2d line = viewLine(segment);
  if (!segment->model_ent() || line.startPoint().isEqualTo(line.endPoint())) return false;
  setCurrentEdge(segment->model_ent());

  // For a segment from (0, 0) to (2, 0) the rays leave (1, 0) upwards and downwards. Lines above
  // but none below put it on the outline.
  const MvGeVector2d across = (line.endPoint() - line.startPoint()).perpVector();
  const MvGeRay2d left(line.midPoint(), across), right(line.midPoint(), -across);
  bool leftHit = false, rightHit = false;
  for (const ViewSegments* lines : neighbours_) {
    for (const ViewSegment& other : *lines) {
      if (other.segment == segment) continue;
      // Hits add up over all neighbours: one face may close the left side and another the right.
      leftHit = leftHit || hitsAwayFromStart(left, other.line);
      rightHit = rightHit || hitsAwayFromStart(right, other.line);
      if (leftHit && rightHit) return false;
    }
  }
  // Reached when at least one side stayed free, which includes an edge with no other lines around
  // it.
  return true;
}

void TangentEdgeFilter::filterTangentSegments(const Segments& tangents, SegmentsByVisibility& sorted) {
  for (const IHL_SEGMENT* segment : tangents) {
    if (isTangentSegmentOnOutline(segment)) sorted.add(segment);
  }
}
