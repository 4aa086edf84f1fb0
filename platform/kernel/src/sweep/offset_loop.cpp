/*
 * Offsets a planar chain with its segments kept joined, and follows it past the offsets at which
 * segments vanish. OffsetLoop trims or extends shifted neighbours to their common corner and keeps
 * the trims for each offset it was asked about. OffsetStages tests a loop at the far limit,
 * bisects to where it gives out, drops the spent segments and goes on with the shorter loop.
 */
#include "sweep/offset_loop.h"

#include <algorithm>

#include "runtime/errors.h"

namespace kernel::sweep {

OffsetLoop::OffsetLoop(Chain chain, const gp_XYZ& normal) : chain_(std::move(chain)), normal_(normal) {}

CurveFunction OffsetLoop::shifted(size_t segment, double offset) const {
  // Refers to the segment inside this loop, so the function must not outlive it.
  return [&curve = chain_.segments[segment], normal = normal_ * offset](double t) {
    return curve.point(t) + curve.tangent(t).Crossed(normal);
  };
}

const std::vector<OffsetLoop::Trim>& OffsetLoop::trimsAt(double offset) const {
  const size_t count = chain_.segments.size();
  const auto [entry, isNew] = trims_.try_emplace(offset, count);
  std::vector<Trim>& trims = entry->second;
  if (!isNew) return trims;
  for (size_t i = chain_.closed ? 0 : 1; i < count; ++i) {
    const size_t previous = (i + count - 1) % count;
    const CurveFunction before = shifted(previous, offset), after = shifted(i, offset);
    // A smooth joint keeps the plain ends 1 and 0, as nearly parallel curves have no clear
    // intersection.
    if (angleBetween(chain_.segments[previous].tangent(1), chain_.segments[i].tangent(0)) > 1e-8) {
      std::tie(trims[previous].to, trims[i].from) = mitre(before, after, {1, 0});
    }
    // The gap that remains is shared out: ends at 1.0 and 1.2 both move to 1.1, so neighbours
    // meet.
    trims[previous].endGap = (after(trims[i].from) - before(trims[previous].to)) / 2;
    trims[i].startGap = trims[previous].endGap.Reversed();
  }
  return trims;
}

gp_XYZ OffsetLoop::point(size_t segment, double u, double offset) const {
  if (offset == 0) return chain_.segments[segment].point(u);
  const Trim& trim = trimsAt(offset)[segment];
  return shifted(segment, offset)(std::lerp(trim.from, trim.to, u)) + lerp(trim.startGap, trim.endGap, u);
}

bool OffsetLoop::survives(double offset) const {
  for (size_t i = 0; i < chain_.segments.size(); ++i) {
    const Trim& trim = trimsAt(offset)[i];
    if (!(trim.endGap.Modulus() <= 10 * contactTolerance())) return false;
    const Segment& segment = chain_.segments[i];
    const CurveFunction curve = shifted(i, offset);
    const double step = (trim.to - trim.from) / (2 * segment.steps());
    for (int k = 0; k < 2 * segment.steps(); ++k) {
      const double t = trim.from + k * step;
      // A negative step means that the corners have passed each other; a chord against the
      // original tangent means that a bend has turned inside out.
      if (step < 0 || (curve(t + step) - curve(t)).Dot(segment.tangent(t + step / 2)) < 0) return false;
    }
  }
  return true;
}

OffsetLoop OffsetLoop::withoutSpentSegments(double offset) const {
  Chain rest{{}, chain_.closed};
  for (size_t i = 0; i < chain_.segments.size(); ++i) {
    // Measured to the middle, because a closed segment starts and ends at one point even at full
    // size.
    if (distance(point(i, 0, offset), point(i, 0.5, offset)) > contactTolerance()) {
      rest.segments.push_back(chain_.segments[i]);
    }
  }
  require(rest.segments.size() < chain_.segments.size() && rest.segments.size() >= (rest.closed ? 2 : 1),
          SWEEP_DRAFT_TOO_LARGE, "the draft is more than the profile can take");
  return {std::move(rest), normal_};
}

OffsetStages::OffsetStages(const Chain& chain, const gp_XYZ& normal, double least, double most)
    : loops_{std::make_shared<const OffsetLoop>(chain, normal)} {
  // This walk stores its forms going away from 0. Reversing them makes the order ascending and
  // leaves the original loop last, where the second walk starts.
  if (least < 0) follow(least);
  std::ranges::reverse(changes_);
  std::ranges::reverse(loops_);
  if (most > 0) follow(most);
}

void OffsetStages::follow(double limit) {
  // A loop may close up to a point or a ridge just as the sweep ends.
  limit -= std::copysign(std::min(contactTolerance() / 10, std::abs(limit) / 2), limit);
  for (double reached = 0; !loops_.back()->survives(limit);) {
    const OffsetLoop& loop = *loops_.back();
    reached = bisect([&](double offset) { return loop.survives(offset); }, reached, limit);
    changes_.push_back(reached);
    loops_.push_back(std::make_shared<const OffsetLoop>(loop.withoutSpentSegments(reached)));
  }
}

std::shared_ptr<const OffsetLoop> OffsetStages::at(double offset) const {
  // With changes -3 and -1, the offset -2 takes the second of three loops. An offset equal to a
  // change takes the later loop.
  return loops_[std::ranges::upper_bound(changes_, offset) - changes_.begin()];
}

}  // namespace kernel::sweep
