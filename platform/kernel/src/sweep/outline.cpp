/*
 * Gives a chain of segments one running coordinate and translates it to places on them. The
 * constructor tabulates where the segments start, and locate searches that table for point and
 * tangent. An outline that is a single point has an empty table, so tangent must not be asked of
 * it.
 */
#include "sweep/outline.h"

#include <algorithm>

namespace kernel::sweep {

Outline::Outline(Chain chain, bool byLength)
    : chain_(std::move(chain)), byLength_(byLength), centre_(chain_.centre()), area_(areaVector(chain_.polygon())) {
  const double whole = chain_.length();
  starts_ = {0};
  for (const Segment& segment : chain_.segments) {
    // Lengths 3 and 1 give the starts 0, 0.75 and 1, one more than there are segments.
    const double start = starts_.back(), share = segment.length() / whole;
    vertices_.push_back(start);
    breaks_.push_back(start);
    for (double t : segment.breaks()) breaks_.push_back(start + (byLength ? segment.lengthTo(t) / whole : t * share));
    starts_.push_back(start + share);
  }
  const Segment& first = chain_.segments.front();
  if (isClosed() && vertices_.size() == 1 && angleBetween(first.tangent(0), first.tangent(1)) < 1e-6) {
    vertices_.clear();
    if (first.breaks().empty()) breaks_.clear();
  }
}

std::pair<const Segment&, double> Outline::locate(double at) const {
  if (isClosed()) at -= std::floor(at);
  // The outer entries stay out of the search, which keeps the index valid at 1 and beyond. With
  // starts 0, 0.75 and 1, 0.9 falls at 0.6 of the second segment.
  const size_t i = std::upper_bound(starts_.begin() + 1, starts_.end() - 1, at) - starts_.begin() - 1;
  const Segment& segment = chain_.segments[i];
  const double t = (at - starts_[i]) / (starts_[i + 1] - starts_[i]);
  return {segment, byLength_ ? segment.atLength(t * segment.length()) : t};
}

gp_XYZ Outline::point(double at) const {
  if (isPoint()) return centre_;
  const auto [segment, t] = locate(at);
  return segment.point(t);
}

gp_XYZ Outline::tangent(double at) const {
  const auto [segment, t] = locate(at);
  return segment.tangent(t);
}

Breaks Outline::within(const Breaks& marks, double from, double to) {
  Breaks laps;
  // Two laps cover a stretch of up to one lap: from 0.7 to 1.4, the mark 0.2 counts as 1.2.
  for (double lap : {0, 1}) {
    for (double mark : marks) laps.push_back(mark + std::floor(std::min(from, to)) + lap);
  }
  return sweep::breaksWithin(laps, from, to);
}

std::optional<double> Outline::vertexAt(double at, double tolerance) const {
  if (vertices_.empty()) return std::nullopt;
  for (double start : starts_) {
    // Takes the lap of the vertex nearest to `at`, so the result may lie outside 0 to 1.
    const double vertex = isClosed() ? start + std::round(at - start) : start;
    if (std::abs(vertex - at) * chain_.length() <= tolerance) return vertex;
  }
  return std::nullopt;
}

Outline Outline::reversed() const {
  Chain back = chain_;
  back.reverse();
  return {std::move(back), byLength_};
}

}  // namespace kernel::sweep
