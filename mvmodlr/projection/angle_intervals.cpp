/*
 * Measures arcs and chords as parameter ranges on a full circle or ellipse and does set arithmetic
 * on those ranges. The functions that add to a list split a range at the seam, and the split
 * halves stay apart until uniteIntervals joins them. Union and difference work alike:
 * piecesBetweenEnds cuts the line at the ends of the intervals, and the middle of a piece decides
 * whether it is kept. Ends closer than 1e-10 count as one.
 */
#include "projection/angle_intervals.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/comparisons.h"
#include "mv/ge/constants.h"

namespace {

bool isSameAngle(double a, double b) { return isEqualWithTol(a, b, 1e-10); }

// Appends the piece, or lengthens the last interval when the piece continues it.
void appendPiece(AngleIntervalList& list, const Interval& piece) {
  // Looking at the last interval is enough because the pieces arrive in rising order.
  if (!list.empty() && isSameAngle(list.back().end, piece.start)) {
    list.back().end = piece.end;
  } else {
    list.push_back(piece);
  }
}

// Expects a start within the first turn: {6, 7} becomes {6, 2 pi} and {0, 0.717}.
AngleIntervalList cutAtSeam(const Interval& range) {
  if (range.end <= kTwoPi) return {range};
  return {{range.start, kTwoPi}, {0, range.end - kTwoPi}};
}

}  // namespace

bool isInAnyInterval(std::span<const Interval> intervals, double t) {
  return std::ranges::any_of(intervals, [t](const Interval& range) { return range.start <= t && t <= range.end; });
}

// Gaps come out as pieces too: {0, 1} and {2, 3} also give {1, 2}, so callers test each piece's
// middle against the intervals.
std::vector<Interval> piecesBetweenEnds(std::span<const Interval> intervals) {
  std::vector<double> ends;
  for (const Interval& range : intervals) ends.insert(ends.end(), {range.start, range.end});
  std::ranges::sort(ends);

  std::vector<Interval> pieces;
  for (std::size_t i = 1; i < ends.size(); ++i) {
    if (!isSameAngle(ends[i - 1], ends[i])) pieces.push_back({ends[i - 1], ends[i]});
  }
  return pieces;
}

void appendInterval(AngleIntervalList& list, double a, double b) {
  const auto before = std::ranges::find_if(list, [a](const Interval& range) { return isSameAngle(range.end, a); });
  if (before == list.end()) return list.push_back({a, b});
  before->end = b;
}

void addAngleRange(AngleIntervalList& list, double a, double b) {
  // A start above the end means a run through the seam: 6 to 1 becomes {6, 2 pi} and {0, 1}.
  if (a <= b) return appendInterval(list, a, b);
  appendInterval(list, a, kTwoPi);
  appendInterval(list, 0, b);
}

void addArcRangeThroughMid(AngleIntervalList& list, double a, double b, double mid) {
  // Two ends leave two ways round, and `mid` picks one. Ends 1 and 5 give {1, 5} with a middle at
  // 3, but 5 through the seam to 1 with a middle at 6.
  const auto [low, high] = std::minmax(a, b);
  if (low <= mid && mid <= high) return addAngleRange(list, low, high);
  addAngleRange(list, high, low);
}

void addCurveSpan(AngleIntervalList& list, const MvGeCurve3d& curve, const MvGeCurve3d& arc) {
  addArcRangeThroughMid(list, curve.closestParamTo(arc.startPoint()), curve.closestParamTo(arc.endPoint()),
                        curve.closestParamTo(curveParamMidPoint(arc)));
}

void addCurveSpanBetween(AngleIntervalList& list, const MvGeCurve3d& curve, const MvGePoint3d& p,
                         const MvGePoint3d& q) {
  collectChainRanges(list, curve, std::array{p, q});
}

void collectChainRanges(AngleIntervalList& list, const MvGeCurve3d& curve, std::span<const MvGePoint3d> points) {
  if (points.empty()) return;
  double from = curve.closestParamTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double to = curve.closestParamTo(points[i]);
    // The middle of a chord of a circle is nearest to the shorter way round, so a chord must span
    // less than half a turn.
    addArcRangeThroughMid(list, from, to, curve.closestParamTo(points[i - 1] + (points[i] - points[i - 1]) / 2));
    from = to;
  }
}

AngleIntervalList uniteIntervals(const AngleIntervalList& list) {
  AngleIntervalList united;
  for (const Interval& piece : piecesBetweenEnds(list)) {
    if (isInAnyInterval(list, piece.middle())) appendPiece(united, piece);
  }
  // With {0, 1} and {5, 2 pi} the result is the single {5, 2 pi + 1}. A lone {0, 2 pi} meets both
  // end tests as well, hence the check for two intervals.
  if (united.size() >= 2 && isSameAngle(united.front().start, 0) && isSameAngle(united.back().end, kTwoPi)) {
    united.back().end = united.front().end + kTwoPi;
    united.erase(united.begin());
  }
  return united;
}

// {0, 3} less {1, 2} leaves {0, 1} and {2, 3}. {5, 7} less {0.5, 1} leaves {0, 0.5} and {5, 2 pi},
// in rising order and so not in the order of travel.
AngleIntervalList subtractIntervals(const Interval& a, const Interval& b) {
  const AngleIntervalList kept = cutAtSeam(a), removed = cutAtSeam(b);
  AngleIntervalList all = kept;
  all.insert(all.end(), removed.begin(), removed.end());

  AngleIntervalList rest;
  for (const Interval& piece : piecesBetweenEnds(all)) {
    if (isInAnyInterval(kept, piece.middle()) && !isInAnyInterval(removed, piece.middle())) appendPiece(rest, piece);
  }
  return rest;
}

Interval arcParamRange(const MvGeCurve3d& curve, const MvGeCurve3d& arc) {
  const double start = curve.closestParamTo(arc.startPoint()), end = curve.closestParamTo(arc.endPoint());
  const double mid = curve.closestParamTo(curveParamMidPoint(arc));
  const auto [low, high] = std::minmax(start, end);
  // Equal end parameters give a range without length, so a whole turn has to be dealt with before
  // the call, as subtractArc does.
  if (low == high || (low < mid && mid < high)) return {low, high};
  return {high, low + kTwoPi};
}

Interval normalizeAngleRange(const Interval& range) {
  if (range.start >= 0 && range.start <= kTwoPi) return range;
  // Rounding down also serves negative starts: {-1, 1} is one turn too low and becomes {5.28,
  // 7.28}.
  const double turns = std::floor(range.start / kTwoPi) * kTwoPi;
  return {range.start - turns, range.end - turns};
}

Interval curveParamRange(const MvGeCurve3d& curve) { return {curve.startParam(), curve.endParam()}; }

MvGePoint3d curveParamMidPoint(const MvGeCurve3d& curve) { return curve.evalPoint(curveParamRange(curve).middle()); }

bool isWholeTurn(const MvGeCurve3d& arc) { return arc.interval().length() > kPi && arc.isClosed(); }
