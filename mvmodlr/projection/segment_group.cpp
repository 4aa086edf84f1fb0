/*
 * Files kernel segments by the edge or face they come from and joins them into chains of points. A
 * SegmentRecord projects its ends when it is built and keeps a box around them. ProjectionContext
 * puts the record into the group for its owner and tangent flag, and chainGroupSegments uses the
 * boxes to find neighbours. Removed records stay in their group, and chaining skips them.
 */
#include "projection/segment_group.h"

#include <algorithm>

#include "geometry/conversions.h"
#include "kernel/hidden_lines.h"

SegmentRecord::SegmentRecord(const IHL_SEGMENT* source, const MvGePoint3d& start, const MvGePoint3d& end)
    : segment(source) {
  setEnds(start, end);
}

SegmentRecord::SegmentRecord(const IHL_SEGMENT* source, const Projector& projector) : segment(source) {
  if (projector.isProjectSilhouette2d()) {
    // These ends are view coordinates already, so the projector's matrix and plane are not
    // applied.
    setEnds({source->x_start(), source->y_start(), 0}, {source->x_end(), source->y_end(), 0});
  } else {
    setEnds(projector.projectPoint(toHost(source->start_pos())), projector.projectPoint(toHost(source->end_pos())));
  }
}

void SegmentRecord::setEnds(const MvGePoint3d& start, const MvGePoint3d& end) {
  line.set(start, end);
  box = boxFromPoints(start, end);
}

void SegmentGroup::addSegment(const SegmentRecord& record) {
  records.push_back(record);
  extendBoxByBox(box, record.box);
}

void SegmentGroup::markAllSegmentsRemoved() {
  for (SegmentRecord& record : records) record.removed = true;
}

SegmentGroup* ProjectionContext::findGroup(const ENTITY* owner, bool tangentEdge) {
  const auto found = positions_.find({owner, tangentEdge});
  return found == positions_.end() ? nullptr : &groups[found->second];
}

void ProjectionContext::addSegmentToGroup(const SegmentRecord& record, bool tangentEdge) {
  ENTITY* owner = record.segment->model_ent();
  SegmentGroup* group = findGroup(owner, tangentEdge);
  if (!group) {
    // An index is stored because growing the vector may move the groups. It is taken before
    // emplace_back, so the first group gets 0.
    positions_[{owner, tangentEdge}] = groups.size();
    group = &groups.emplace_back();
    group->owner = owner;
    group->tangentEdge = tangentEdge;
    group->option = projector.option;
  }
  group->addSegment(record);
}

void ProjectionContext::addSegmentsToGroups(const Segments& segments, bool tangentEdge) {
  for (const IHL_SEGMENT* segment : segments) {
    if (segment->model_ent()) addSegmentToGroup({segment, projector}, tangentEdge);
  }
}

bool addPointsToChain(Chain& chain, const MvGePoint3d& p, const MvGePoint3d& q, const MvGeTol& tol) {
  if (chain.empty()) {
    chain = {p, q};
  } else if (p.isEqualTo(chain.back(), tol)) {
    chain.push_back(q);
  } else if (q.isEqualTo(chain.back(), tol)) {
    // The chain keeps its own point and takes the segment's far end: {A, B} and the segment C-B
    // give {A, B, C}.
    chain.push_back(p);
  } else if (p.isEqualTo(chain.front(), tol)) {
    chain.insert(chain.begin(), q);
  } else if (q.isEqualTo(chain.front(), tol)) {
    chain.insert(chain.begin(), p);
  } else {
    return false;
  }
  return true;
}

std::vector<Chain> chainGroupSegments(const SegmentGroup& group, const MvGeTol& tol) {
  const std::vector<SegmentRecord>& records = group.records;
  const BoxIndex index = BoxIndex::of(records, &SegmentRecord::box);
  std::vector<bool> taken(records.size());
  const auto attach = [&](Chain& chain, std::size_t i) {
    if (taken[i] || records[i].removed) return false;
    taken[i] = addPointsToChain(chain, records[i].line.startPoint(), records[i].line.endPoint(), tol);
    return bool{taken[i]};
  };
  const auto grow = [&](Chain& chain) {
    std::vector<std::size_t> candidates;
    // Touching boxes only narrow the search; attach still compares the end points. One record may
    // be listed for both ends, which the taken flag makes harmless.
    std::ranges::merge(index.touching({chain.front(), chain.front()}, tol),
                       index.touching({chain.back(), chain.back()}, tol), std::back_inserter(candidates));
    return std::ranges::any_of(candidates, [&](std::size_t i) { return attach(chain, i); });
  };

  std::vector<Chain> chains;
  for (std::size_t first = 0; first < records.size(); ++first) {
    Chain chain;
    // Segments 0-1, 2-3 and 1-2 give one chain: it starts as {0, 1}, gains the third segment, then
    // the second, and ends as {0, 1, 2, 3}.
    if (!attach(chain, first)) continue;
    while (grow(chain)) continue;
    chains.push_back(std::move(chain));
  }
  return chains;
}
