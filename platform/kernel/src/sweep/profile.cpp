/*
 * Sorts chains into regions with holes and readies these for a sweep. nested works from the
 * largest chain down and asks holds whether a chain is a hole of a region already found. face is
 * to be called once the direction of travel is known: it refuses a profile that would slide along
 * itself and turns the rest to look forward. Throughout, the loops and the normal of a region are
 * turned together, which centre relies on for the sign of its areas.
 */
#include "sweep/profile.h"

#include <algorithm>
#include <numbers>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

// The sine of the least angle at which a profile may move out of its own plane.
constexpr double kLeastLean = 1e-6;

double areaOf(const Chain& chain) { return areaVector(chain.polygon()).Modulus(); }

// The angle that a chain sweeps out as seen from a point of its plane. Chords near the point are halved, as the point
// may lie between a chord and its arc.
double angleAround(const Segment& segment, double from, double to, const gp_XYZ& eye, const gp_XYZ& normal) {
  const gp_XYZ a = segment.point(from) - eye, b = segment.point(to) - eye;
  // Halving goes on until a chord spans less than a right angle. Seen from its centre, a half
  // circle is cut into four pieces of 45 degrees, which add up to pi. The limit on the span ends
  // the recursion for a point on the curve itself.
  if (a.Dot(b) > 0 || to - from < 1e-9) return std::atan2(a.Crossed(b).Dot(normal), a.Dot(b));
  const double middle = (from + to) / 2;
  return angleAround(segment, from, middle, eye, normal) + angleAround(segment, middle, to, eye, normal);
}

bool encloses(const Chain& chain, const gp_XYZ& point, const gp_XYZ& normal) {
  // A point inside a closed curve is never farther from a point of the curve than half its length,
  // so distant loops are dismissed cheaply.
  if (distance(point, chain.start()) > chain.length() / 2) return false;
  double angle = 0;
  for (const Segment& segment : chain.segments) {
    const double steps = segment.steps();
    for (int i = 0; i < steps; ++i) angle += angleAround(segment, i / steps, (i + 1) / steps, point, normal);
  }
  // The sum is a full turn either way for a point inside and zero outside, so pi parts the two.
  return std::abs(angle) > std::numbers::pi;
}

bool holds(const Region& region, const Chain& loop) {
  if (!region.isClosed() || !region.plane || !loop.closed) return false;
  const gp_XYZ &root = region.plane->root, &normal = region.plane->normal;
  const auto offPlane = [&](const gp_XYZ& p) { return std::abs(normal.Dot(p - root)) > contactTolerance(); };
  const auto around = [&](const Chain& chain) { return encloses(chain, loop.segments[0].point(0.43), normal); };
  // One point stands for the whole loop, so loops must not cross. A loop inside an existing hole
  // is not held and becomes an outline of its own.
  return around(region.loops.front()) && std::none_of(region.loops.begin() + 1, region.loops.end(), around) &&
         std::ranges::none_of(loop.polygon(), offPlane);
}

// An open chain may move within its own plane, as long as all of it moves to one side.
void requireBroadside(const Chain& chain, const std::optional<Plane>& plane, const gp_XYZ& travel) {
  const bool inPlane = plane && std::abs(plane->normal.Dot(travel)) < kLeastLean;
  // These last over all segments, so two segments that move to opposite sides fail together. A
  // half circle above the x axis may move along y, but not along x.
  bool left = false, right = false;
  for (const Segment& segment : chain.segments) {
    bool moves = false;
    for (const gp_XYZ& side : sample([&](double t) { return segment.tangent(t).Crossed(travel); }, segment.steps())) {
      if (side.Modulus() < kLeastLean) continue;
      moves = true;
      if (inPlane) (side.Dot(plane->normal) > 0 ? left : right) = true;
    }
    require(moves && !(left && right), SWEEP_PROFILE_ALONG_PATH, "the profile would slide along itself");
  }
}

}  // namespace

gp_XYZ Region::centre() const {
  if (!isClosed() || !plane) return loops.front().centre();
  gp_XYZ moment;
  double area = 0;
  for (const Chain& loop : loops) {
    for (const Segment& segment : loop.segments) {
      // One step is exact for a straight segment. From the root, an edge from (3, 0) to (3, 3) has
      // its middle at (3, 1.5) and an area of 4.5, and 2/3 of that arm gives the centroid (2, 1).
      // Holes run the other way and so subtract.
      const int steps = segment.isStraight() ? 1 : 8 * segment.steps();
      for (int i = 0; i < steps; ++i) {
        const gp_XYZ arm = segment.point((i + 0.5) / steps) - plane->root;
        const double sliver = plane->normal.DotCross(arm, segment.velocity((i + 0.5) / steps)) / (2 * steps);
        area += sliver;
        moment += arm * (sliver * 2 / 3);
      }
    }
  }
  require(area > 0, SWEEP_BAD_PROFILE, "the profile encloses no area");
  return plane->root + moment / area;
}

void Region::face(const gp_XYZ& travel) {
  requireBroadside(loops.front(), plane, travel);
  // Travel within the plane gives no side to face, so the region is then left as it is.
  if (plane && plane->normal.Dot(travel) < -kLeastLean) reverse();
}

void Region::reverse() {
  for (Chain& loop : loops) loop.reverse();
  if (plane) plane->normal.Reverse();
}

bool Region::sweepsSolid(bool solidWanted, bool ring) const {
  // Comes first, so that a ring with holes is solid even if no solid is wanted.
  if (ring && loops.size() > 1) return true;
  if (!solidWanted || !isClosed()) return false;
  require(plane.has_value(), SWEEP_BAD_PROFILE, "the profile of a solid must be planar");
  return true;
}

Region regionOf(Chain chain) {
  // Found before the chain is moved away.
  const std::optional<Plane> plane = planeThrough(chain.polygon());
  return {{std::move(chain)}, plane};
}

Profile nested(std::vector<Chain> chains) {
  // A multimap keeps chains of equal area. With nested areas of 100, 25 and 4, the first is an
  // outline, the second its hole and the third a new outline.
  std::multimap<double, Chain, std::greater<>> largestFirst;
  for (Chain& chain : chains) {
    const double area = areaOf(chain);
    largestFirst.emplace(area, std::move(chain));
  }
  Profile profile;
  for (auto& entry : largestFirst) {
    Chain& chain = entry.second;
    const auto owner = std::ranges::find_if(profile, [&](const Region& region) { return holds(region, chain); });
    if (owner == profile.end()) {
      profile.push_back(regionOf(std::move(chain)));
    } else {
      // holds accepts only regions with a plane, so the owner has one here.
      if (areaVector(chain.polygon()).Dot(owner->plane->normal) > 0) chain.reverse();
      owner->loops.push_back(std::move(chain));
    }
  }
  return profile;
}

}  // namespace kernel::sweep
