/*
 * Turns the chained segments of a group into curves and tests whether line pieces already lie on a
 * given curve. fitGroupSplines chains the records, smooths the chains if the group's option asks
 * for it, and drops chains that the longest one's spline covers. The polyline, piece and group
 * tests all come down to isChordOnCurve, applied to one chord at a time.
 */
#include "projection/spline_fitting.h"

#include <algorithm>
#include <cmath>

#include "geometry/comparisons.h"
#include "kernel/query.h"
#include "mv/ge/arc.h"
#include "mv/ge/arrays.h"
#include "mv/ge/constants.h"
#include "mv/ge/nurb_curve.h"

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kFoldAngle = 3 * kDegree;
constexpr double kLongestArcChord = 10 * kDegree;
constexpr std::size_t kShortestFoldedChain = 8;
constexpr std::size_t kFewSegments = 5;

CurvePtr splineThrough(const Chain& points) { return std::make_unique<MvGeNurbCurve3d>(MvGePoint3dArray(points)); }

CurvePtr curveThrough(const Chain& chain, bool tidy) {
  if (chain.size() == 2) return std::make_unique<MvGeLineSeg3d>(chain.front(), chain.back());
  return splineThrough(tidy ? removeFoldBacks(chain) : chain);
}

bool foldsAt(const Chain& chain, std::size_t i) {
  // Both vectors start at the point itself, so a straight run gives 180 degrees and a full
  // reversal gives 0. The point needs a neighbour on either side.
  return (chain[i - 1] - chain[i]).angleTo(chain[i + 1] - chain[i]) < kFoldAngle;
}

}  // namespace

bool isSplineGroup(const SegmentGroup& group) {
  return group.records.size() >= 2 && (is_intcurve_edge(group.owner) || is_spline_face(group.owner));
}

Curves fitGroupSplines(const SegmentGroup& group, const MvGeTol& tol) {
  const std::vector<Chain> chains = chainGroupSegments(group, tol);
  Curves curves;
  // This branch also takes a group without chains, for which there would be no longest chain
  // below.
  if (group.option == 0 || chains.size() < 2) {
    for (const Chain& chain : chains) curves.push_back(curveThrough(chain, group.option != 0));
    return curves;
  }

  const Chain& longest = *std::ranges::max_element(chains, {}, &Chain::size);
  curves.push_back(splineThrough(removeFoldBacks(longest)));
  for (const Chain& chain : chains) {
    // The tolerance follows the chain's own scale: a first segment of length 5 allows a distance
    // of 0.5.
    if (&chain == &longest || isPolylineOnCurve(*curves.front(), chain, chain[0].distanceTo(chain[1]) / 10)) continue;
    curves.push_back(curveThrough(chain, true));
  }
  return curves;
}

Chain removeFoldBacks(const Chain& chain) {
  if (chain.size() < kShortestFoldedChain) return chain;
  Chain kept;
  std::size_t i = 0;
  // A point is dropped when the chain folds both there and at the point before it. Along a line,
  // 0, 1, 2, 1.5, 3, 4, 5, 6 folds at 2 and at 1.5, so 2 is kept and 1.5 is skipped. The loop
  // bound keeps the look ahead to i + 3 inside the chain.
  for (bool addPoint = true; i + 3 < chain.size(); i += addPoint ? 1 : 2) {
    if (addPoint) kept.push_back(chain[i]);
    addPoint = !foldsAt(chain, i + 1) || !foldsAt(chain, i + 2);
    if (!addPoint) kept.push_back(chain[i + 1]);
  }
  kept.insert(kept.end(), chain.begin() + static_cast<std::ptrdiff_t>(i), chain.end());
  return kept;
}

bool isChordOnCurve(const MvGeCurve3d& curve, const MvGePoint3d& p, const MvGePoint3d& q, double tol) {
  const MvGeTol reach = uniformGeTol(tol);
  double u = 0, v = 0;
  if (!curve.isOn(p, u, reach) || !curve.isOn(q, v, reach)) return false;
  // The remainder handles arcs that pass the start angle: from 355 to 3 degrees counts as 8, not
  // as 352.
  if (dynamic_cast<const MvGeConicArc3d*>(&curve)) return std::abs(std::remainder(v - u, kTwoPi)) <= kLongestArcChord;
  // Two ends on the curve are not enough, as a chord across the mouth of a U shows, so the middle
  // is tested too.
  return curve.isOn(p + (q - p) / 2, reach);
}

bool isPolylineOnCurve(const MvGeCurve3d& curve, std::span<const MvGePoint3d> points, double tol) {
  const auto strays = [&](const MvGePoint3d& p, const MvGePoint3d& q) { return !isChordOnCurve(curve, p, q, tol); };
  // Without the size test a single point would pass, because it has no pair that could stray.
  return points.size() >= 2 && std::ranges::adjacent_find(points, strays) == points.end();
}

bool arePiecesOnCurve(const MvGeCurve3d& curve, std::span<const MvGeLineSeg3d> pieces, double tol) {
  return !pieces.empty() && std::ranges::all_of(pieces, [&](const MvGeLineSeg3d& piece) {
    return isChordOnCurve(curve, piece.startPoint(), piece.endPoint(), tol);
  });
}

bool areSegmentsOnCurves(const SegmentGroup& curveGroup, const SegmentGroup& segmentGroup) {
  if (curveGroup.curves.empty()) return false;
  std::vector<MvGeLineSeg3d> pieces;
  for (const SegmentRecord& record : segmentGroup.records) {
    if (!record.removed) pieces.push_back(record.line);
  }
  // One percent of the group's box diagonal, so a diagonal of 50 allows 0.5.
  const double tol = segmentGroup.box.max.distanceTo(segmentGroup.box.min) / 100;
  return pieces.size() > kFewSegments && std::ranges::any_of(curveGroup.curves, [&](const CurvePtr& curve) {
           return arePiecesOnCurve(*curve, pieces, tol);
         });
}
