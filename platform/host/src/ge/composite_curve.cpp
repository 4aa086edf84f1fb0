/*
 * Joins curves end to end into one curve in which each piece takes up one unit of parameter. The
 * whole part of a parameter picks the piece, and the fraction is the share of that piece's own
 * interval. The helpers at the top convert between the two scales, and the methods hand the real
 * work to the pieces. Operations that can fail partway work on copies and swap them in at the end.
 */
#include "mv/ge/composite_curve.h"

#include <algorithm>

#include "ge/numerics.h"

namespace {

// A piece's own parameter at a share of its interval, and the other way round.
double paramAt(const MvGeCurve3d& piece, double share) {
  return std::lerp(piece.startParam(), piece.endParam(), share);
}

double shareAt(const MvGeCurve3d& piece, double param) {
  const MvGeInterval range = piece.interval();
  // A piece of no length would divide by zero, so its parameters all map to its start.
  return range.length() > 0 ? (param - range.lowerBound()) / range.length() : 0;
}

// The part of the piece with this index that a range of the whole curve covers, in the piece's own parameters.
MvGeInterval coveredPart(const MvGeCurve3d& piece, double index, double from, double to) {
  // For the piece at index 2, a range from 1.5 to 2.25 gives shares 0 and 0.25. A piece outside
  // the range gets an empty part at one of its ends.
  return {paramAt(piece, std::clamp(from - index, 0.0, 1.0)), paramAt(piece, std::clamp(to - index, 0.0, 1.0))};
}

}  // namespace

MvGeCompositeCurve3d::MvGeCompositeCurve3d(MvGeCurve3dPtrArray pieces) : pieces_(std::move(pieces)) {
  ge::require(!pieces_.empty());
  // Shares are taken of a piece's interval, which therefore has to be finite.
  for (const auto& piece : pieces_) ge::require(piece && piece->interval().isBounded());
}

std::unique_ptr<MvGeCurve3d> MvGeCompositeCurve3d::copy() const {
  MvGeCurve3dPtrArray copies;
  for (const auto& piece : pieces_) copies.append(piece->copy());
  return std::make_unique<MvGeCompositeCurve3d>(std::move(copies));
}

void MvGeCompositeCurve3d::transformBy(const MvGeMatrix3d& matrix) {
  // A piece may refuse the map, and then all stay as they were.
  MvGeCurve3dPtrArray moved;
  for (const auto& piece : pieces_) {
    moved.append(piece->copy());
    moved.back()->transformBy(matrix);
  }
  pieces_ = std::move(moved);
}

MvGeCurve3d::Evaluation MvGeCompositeCurve3d::evaluate(double param) const {
  // The clamp gives the end of the curve to the last piece: with three pieces, parameter 3 means
  // piece 2 at share 1.
  const double index = MvGeInterval(0, endParam() - 1).clamp(std::floor(param));
  const MvGeCurve3d& piece = *pieces_[static_cast<size_t>(index)];
  const double speed = piece.interval().length();
  const Evaluation at = piece.evaluate(paramAt(piece, param - index));
  // By the chain rule, the piece's interval length scales the first derivative once and the second
  // twice.
  return {at.point, at.firstDerivative * speed, at.secondDerivative * (speed * speed)};
}

bool MvGeCompositeCurve3d::setInterval(const MvGeInterval& interval) {
  MvGeCurve3dPtrArray kept;
  double index = 0;
  for (const auto& piece : pieces_) {
    const MvGeInterval part = coveredPart(*piece, index++, interval.lowerBound(), interval.upperBound());
    // Skips pieces the interval misses or barely touches. Those kept are numbered anew from 0, so
    // 1.5 to 3 on three pieces leaves a curve running from 0 to 2.
    if (!(part.length() > part.tolerance())) continue;
    kept.append(piece->copy());
    if (!kept.back()->setInterval(part)) return false;
  }
  if (kept.empty()) return false;
  pieces_ = std::move(kept);
  return true;
}

void MvGeCompositeCurve3d::reverseParam() {
  // Both the order and each piece's direction must turn, or the ends would no longer meet.
  std::ranges::reverse(pieces_);
  for (auto& piece : pieces_) piece->reverseParam();
}

std::vector<double> MvGeCompositeCurve3d::breakParams(double from, double to) const {
  ge::require(std::isfinite(from) && std::isfinite(to));
  constexpr double kMargin = MvGeInterval::kDefaultTolerance;
  std::vector<double> params{from};
  double index = 0;
  for (const auto& piece : pieces_) {
    const MvGeInterval part = coveredPart(*piece, index, from, to);
    for (const double own : piece->breakParams(part.lowerBound(), part.upperBound())) {
      const double param = index + shareAt(*piece, own);
      // A joint turns up as the end of one piece and the start of the next, and the margin keeps
      // it once. It also drops points of pieces outside the range.
      if (param > params.back() + kMargin && param < to - kMargin) params.push_back(param);
    }
    ++index;
  }
  params.push_back(to);
  return params;
}

double MvGeCompositeCurve3d::findClosestParam(const MvGePoint3d& point) const {
  const auto nearest =
      std::ranges::min_element(pieces_, {}, [&](const auto& piece) { return piece->distanceTo(point); });
  // A nearest point a quarter of the way along piece 1 gives 1.25.
  return static_cast<double>(nearest - pieces_.begin()) + shareAt(**nearest, (*nearest)->closestParamTo(point));
}
