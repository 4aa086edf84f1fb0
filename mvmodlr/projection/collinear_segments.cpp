/*
 * Finds straight records that lie on one line and overlap, and leaves each stretch once. Decisions
 * start in overlapOf, whose four flags tell its callers whether to drop a record, join two, cut
 * one back or note a covered interval. mergeOverlappingSegments runs the whole path: it adds the
 * uncovered pieces to the destination, then joins within each group and trims between groups.
 * Records are flagged as removed, not erased, so positions in an index stay valid.
 */
#include "projection/collinear_segments.h"

#include <algorithm>
#include <optional>

#include "kernel/hidden_lines.h"
#include "projection/angle_intervals.h"

namespace {

// How two collinear records lie: which ends of each are on the other.
struct Overlap {
  bool firstStart, firstEnd, secondStart, secondEnd;
};

// Empty if either record was removed earlier, so callers can pass spent records. Ends that merely
// meet count too: 0..5 and 5..8 give firstEnd and secondStart.
std::optional<Overlap> overlapOf(const SegmentRecord& first, const SegmentRecord& second, const MvGeTol& tol) {
  if (first.removed || second.removed || areBoxesSeparated(first.box, second.box, tol)) return {};
  const MvGeLineSeg3d &a = first.line, &b = second.line;
  if (!a.isColinearTo(b, tol)) return {};
  const Overlap on{b.isOn(a.startPoint(), tol), b.isOn(a.endPoint(), tol), a.isOn(b.startPoint(), tol),
                   a.isOn(b.endPoint(), tol)};
  const bool firstTouches = on.firstStart || on.firstEnd, secondTouches = on.secondStart || on.secondEnd;
  const bool nested = (on.firstStart && on.firstEnd) || (on.secondStart && on.secondEnd);
  return nested || (firstTouches && secondTouches) ? std::optional(on) : std::nullopt;
}

// When both hold the same stretch, the second goes and the first stays. A false answer means that
// exactly one end of each record is on the other, which the code after each call builds on.
bool removeInner(SegmentRecord& first, SegmentRecord& second, const Overlap& on) {
  if (on.secondStart && on.secondEnd) return second.removed = true;
  if (on.firstStart && on.firstEnd) return first.removed = true;
  return false;
}

// The records of finished groups, for asking what of another line they cover.
class Cover {
 public:
  explicit Cover(const std::vector<SegmentGroup>& groups)
      : records_(recordsOf(groups)), index_(BoxIndex::of(records_, &SegmentRecord::box)) {}

  void removeCoveredIntervals(ProjectionContext& destination, const SegmentRecord& record, bool tangentEdge) const {
    const std::vector<Interval> covered = coveredIntervals(record, destination.tol);
    if (covered.empty()) return destination.addSegmentToGroup(record, tangentEdge);

    std::vector<Interval> bounds = covered;
    bounds.push_back({record.line.startParam(), record.line.endParam()});
    // With a record of 0..10 and covered stretches 2..4 and 3..6, the pieces left are 0..2 and
    // 6..10. The middle is tested because a piece's ends may also be ends of covered intervals.
    for (const Interval& piece : piecesBetweenEnds(bounds)) {
      if (isInAnyInterval(covered, piece.middle())) continue;
      destination.addSegmentToGroup(
          {record.segment, record.line.evalPoint(piece.start), record.line.evalPoint(piece.end)}, tangentEdge);
    }
  }

 private:
  static std::vector<const SegmentRecord*> recordsOf(const std::vector<SegmentGroup>& groups) {
    std::vector<const SegmentRecord*> records;
    for (const SegmentGroup& group : groups) {
      for (const SegmentRecord& record : group.records) records.push_back(&record);
    }
    return records;
  }

  std::vector<Interval> coveredIntervals(const SegmentRecord& record, const MvGeTol& tol) const {
    const MvGeLineSeg3d& line = record.line;
    std::vector<Interval> covered;
    for (const std::size_t i : index_.touching(record.box, tol)) {
      const std::optional<Overlap> on = overlapOf(record, *records_[i], tol);
      if (!on) continue;
      if (on->firstStart && on->firstEnd) return {{line.startParam(), line.endParam()}};

      const double atStart = line.closestParamTo(records_[i]->line.startPoint());
      const double atEnd = line.closestParamTo(records_[i]->line.endPoint());
      // The inner bound is an end of the other record on this line. The outer one is its second
      // end if that is here too, else the end of this line that the other reaches over: 0..10
      // against 6..14 gives 6 and 10.
      const double inner = on->secondStart ? atStart : atEnd;
      const double outer = on->secondStart && on->secondEnd ? atEnd
                           : on->firstStart                 ? line.startParam()
                                                            : line.endParam();
      covered.push_back({std::min(inner, outer), std::max(inner, outer)});
    }
    return covered;
  }

  // Pointers into the groups given to the constructor, whose record lists must not change while
  // this object lives. So a destination that is being filled cannot be its own cover. Declared
  // before index_, which is built from them.
  std::vector<const SegmentRecord*> records_;
  BoxIndex index_;
};

}  // namespace

bool joinSegments(SegmentRecord& a, SegmentRecord& b, const MvGeTol& tol) {
  const std::optional<Overlap> on = overlapOf(a, b, tol);
  if (!on || removeInner(a, b, *on)) return on.has_value();

  // Say a is 0..5 and b is 3..8: a's end and b's start are covered, so farEnd is 8 and a becomes
  // 0..8.
  const MvGePoint3d farEnd = on->secondStart ? b.line.endPoint() : b.line.startPoint();
  if (on->firstStart) {
    a.setEnds(farEnd, a.line.endPoint());
  } else {
    a.setEnds(a.line.startPoint(), farEnd);
  }
  b.removed = true;
  return true;
}

bool trimSegmentAgainst(SegmentRecord& r, SegmentRecord& s, const MvGeTol& tol) {
  const std::optional<Overlap> on = overlapOf(r, s, tol);
  if (!on || removeInner(r, s, *on)) return on.has_value();

  const MvGePoint3d cut = on->firstStart ? r.line.startPoint() : r.line.endPoint();
  const MvGePoint3d nearEnd = on->secondStart ? s.line.startPoint() : s.line.endPoint();
  const MvGePoint3d farEnd = on->secondStart ? s.line.endPoint() : s.line.startPoint();
  // Records that only meet at their ends share no length, so nothing is cut. For r 0..5 and s 3..8
  // the cut is at 5, and s keeps the stretch from 5 to 8.
  if (cut.isEqualTo(nearEnd, tol)) return true;
  if (on->firstStart && on->secondStart) {
    s.setEnds(cut, farEnd);
  } else {
    s.setEnds(farEnd, cut);
  }
  return true;
}

bool joinSegmentsInGroup(SegmentGroup& group, const MvGeTol& tol) {
  std::vector<SegmentRecord>& records = group.records;
  const BoxIndex index = BoxIndex::of(records, &SegmentRecord::box);
  bool joinedAny = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A record that has grown touches others than before, so the search goes on from the last one joined.
    for (std::size_t last = i; !records[i].removed; joinedAny = true) {
      const std::vector<std::size_t> candidates = index.touching(records[i].box, tol);
      const auto joined = std::ranges::find_if(
          candidates, [&](std::size_t j) { return j > last && joinSegments(records[i], records[j], tol); });
      if (joined == candidates.end()) break;
      last = *joined;
    }
  }
  return joinedAny;
}

// A single pass can miss a join: with 0..1, 2..3 and 1..2 in that order, the first takes the third
// and becomes 0..2, but no longer looks back at the second.
void joinSegmentsUntilStable(SegmentGroup& group, const MvGeTol& tol) {
  // This ends, as every join removes a record.
  while (joinSegmentsInGroup(group, tol)) continue;
}

void trimGroupAgainstGroup(SegmentGroup& g, SegmentGroup& h, const MvGeTol& tol) {
  // Cutting only shortens the records of h, so the index may offer too many of them but misses
  // none.
  const BoxIndex index = BoxIndex::of(h.records, &SegmentRecord::box);
  for (SegmentRecord& r : g.records) {
    for (const std::size_t i : index.touching(r.box, tol)) trimSegmentAgainst(r, h.records[i], tol);
  }
}

void mergeOverlappingSegments(ProjectionContext& destination, const std::vector<SegmentGroup>& covering,
                              const Segments& segments, bool tangentEdge) {
  if (segments.empty()) return;
  const Cover cover(covering);
  for (const IHL_SEGMENT* segment : segments) {
    const SegmentRecord record(segment, destination.projector);
    // An edge seen end-on shrinks to a point when projected and is left out.
    if (!segment->model_ent() || (record.line.endPoint() - record.line.startPoint()).isZeroLength()) continue;
    cover.removeCoveredIntervals(destination, record, tangentEdge);
  }

  std::vector<SegmentGroup>& groups = destination.groups;
  const BoxIndex index = BoxIndex::of(groups, &SegmentGroup::box);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    joinSegmentsInGroup(groups[i], destination.tol);
    for (const std::size_t j : index.touching(groups[i].box, destination.tol)) {
      // Each pair is handled once, and a partly shared stretch stays with the earlier group.
      if (j <= i || groups[j].tangentEdge != groups[i].tangentEdge) continue;
      trimGroupAgainstGroup(groups[i], groups[j], destination.tol);
    }
  }
}
