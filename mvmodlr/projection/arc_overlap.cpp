/*
 * Joins or cuts arcs that lie on one conic. Both arcs are measured as parameter ranges on a whole
 * conic made from the first, the interval functions do the arithmetic, and arcPiece turns the
 * outcome back into curves. A null pointer marks a curve that has been used up, and the list
 * functions skip such entries.
 */
#include "projection/arc_overlap.h"

#include "geometry/comparisons.h"
#include "mv/ge/arc.h"
#include "projection/arc_rebuilding.h"

namespace {

// The cast is unchecked, so areOfOneConic must have accepted the curve first.
const MvGeConicArc3d& asConic(const MvGeCurve3d& arc) { return static_cast<const MvGeConicArc3d&>(arc); }

// Circles match at the tolerance given, ellipses at the host's own.
bool areOfOneConic(const MvGeCurve3d& first, const MvGeCurve3d& second, const MvGeTol& circleTol) {
  const bool circles = first.type() == MvGe::kCircArc3d;
  if (first.type() != second.type() || (!circles && first.type() != MvGe::kEllipArc3d)) return false;
  const MvGeConicArc3d &a = asConic(first), &b = asConic(second);
  const MvGeTol& tol = circles ? circleTol : MvGeContext::gTol;
  return isEqualWithTol(a.majorRadius(), b.majorRadius(), tol.equalPoint()) &&
         isEqualWithTol(a.minorRadius(), b.minorRadius(), tol.equalPoint()) && a.center().isEqualTo(b.center(), tol) &&
         a.normal().isParallelTo(b.normal(), tol) && (circles || a.majorAxis().isParallelTo(b.majorAxis()));
}

bool endsOn(const MvGeCurve3d& arc, const MvGeCurve3d& other, const MvGeTol& tol) {
  return other.isOn(arc.startPoint(), tol) || other.isOn(arc.endPoint(), tol);
}

}  // namespace

CurvePtr wholeConic(const MvGeCurve3d& arc) {
  const auto* conic = dynamic_cast<const MvGeConicArc3d*>(&arc);
  return conic ? arcPiece(*conic, {0, kTwoPi}) : nullptr;
}

bool mergeArc(CurvePtr& a, CurvePtr& b, const MvGeTol& tol) {
  if (!areOfOneConic(*a, *b, tol)) return false;
  // The union with a whole turn is a whole turn, so the test for touching is not needed.
  if (isWholeTurn(*a) && !isWholeTurn(*b)) b = wholeConic(*b);
  if (!isWholeTurn(*b)) {
    if (!endsOn(*a, *b, tol) && !endsOn(*b, *a, tol)) return false;
    const CurvePtr whole = wholeConic(*a);
    AngleIntervalList ranges;
    addCurveSpan(ranges, *whole, *a);
    addCurveSpan(ranges, *whole, *b);
    ranges = uniteIntervals(ranges);
    // Ends may touch within `tol` and still differ by more than 1e-10 in parameter. Two ranges
    // then remain, and both arcs stay as they were.
    if (ranges.size() != 1) return false;
    b = arcPiece(asConic(*whole), ranges.front());
  }
  a.reset();
  return true;
}

bool subtractArc(CurvePtr& a, const MvGeCurve3d& b, Curves& extra, const MvGeTol& tol) {
  if (!areOfOneConic(*a, b, tol)) return false;
  if (a->type() == MvGe::kEllipArc3d && !asConic(*a).normal().isEqualTo(asConic(b).normal())) return false;
  if (isWholeTurn(b)) {
    a.reset();
    return true;
  }

  const CurvePtr whole = wholeConic(*a);
  const Interval own = normalizeAngleRange(curveParamRange(*a)), covered = arcParamRange(*whole, b);
  // What is left of a whole turn is one arc, even across the seam: cutting out {1, 2} leaves {2, 1
  // + 2 pi}.
  const AngleIntervalList pieces = isWholeTurn(*a)
                                       ? AngleIntervalList{normalizeAngleRange({covered.end, covered.start + kTwoPi})}
                                       : subtractIntervals(own, covered);
  // Taking {0, 0} away removes nothing and only cuts `own` at the seam, so an equal result means
  // that `b` missed the arc.
  if (pieces == subtractIntervals(own, {0, 0})) return false;

  // {0, 3} less {1, 2} leaves {0, 1} in `a` and sends {2, 3} to `extra`. The pieces are copied
  // from `whole`, so `a` can be overwritten first.
  a = pieces.empty() ? nullptr : arcPiece(asConic(*whole), pieces.front());
  for (std::size_t i = 1; i < pieces.size(); ++i) extra.push_back(arcPiece(asConic(*whole), pieces[i]));
  return true;
}

void mergeArcs(CurvePtr& a, std::span<CurvePtr> others, const MvGeTol& tol) {
  for (CurvePtr& other : others) {
    // After a merge `a` is null and the union sits in that entry of the list, so the later entries
    // are left alone.
    if (a && other) mergeArc(a, other, tol);
  }
}

void subtractArcs(CurvePtr& a, std::span<const CurvePtr> others, Curves& extra, const MvGeTol& tol) {
  for (const CurvePtr& other : others) {
    if (a && other) subtractArc(a, *other, extra, tol);
  }
}
