/*
 * Builds the surface of one face of a skin, the strip between two neighbouring tracks. For a fixed
 * u, a rail runs through the matching points of the sections; for a fixed v, a second spline
 * across the strip adds the detours of the guides. Guides inside the strip bend the pace at which
 * u runs along each section, so that each keeps a single u throughout. A strip and the functions
 * that it returns point to the skeleton, which must outlive them.
 */
#include "sweep/skin_surface.h"

#include <algorithm>
#include <numbers>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

// Coordinates on a section that differ by less than this are one.
constexpr double kSame = 1e-8;

size_t firstCurve(const Skeleton& skeleton) { return skeleton.plan.sections.front().isPoint() ? 1 : 0; }

// How far a guide lies after a track on one section; on a closed one, less than a lap.
double lead(const Skeleton& skeleton, size_t guide, const Track& track, size_t section) {
  // A guide at 0.1 lies 0.2 after a track at 0.9. The allowance keeps one that rounding puts just
  // before the track from counting as nearly a lap ahead.
  const double apart = skeleton.contacts[guide][section] - track[section];
  return skeleton.plan.sections[section].isClosed() ? apart - std::floor(apart + kSame) : apart;
}

// The normal of a section's plane, on the side that the skin runs to. A point or a line has many planes.
gp_XYZ normalOf(const Outline& section, const gp_XYZ& ahead) {
  if (section.isPoint()) return direction(ahead);
  const std::vector<gp_XYZ> polygon = section.chain().polygon();
  // Of the planes through a line, this takes the one most nearly square to the way ahead.
  if (isStraight(polygon)) return direction(across(ahead, section.tangent(0)));
  const std::optional<Plane> plane = planeThrough(polygon);
  require(plane.has_value(), SKIN_BAD_SECTIONS, "a section that sets the direction of the skin must be planar");
  // Flipped only when it clearly points back, so a plane that contains the way ahead keeps its
  // normal.
  return plane->normal.Dot(ahead) < -contactTolerance() ? plane->normal.Reversed() : plane->normal;
}

}  // namespace

// Needs the track after `index` as well, so the last track starts no strip. The guides are placed
// last, as that relies on both tracks and on `loop_`.
Strip::Strip(const Skeleton& skeleton, size_t index)
    : skeleton_(&skeleton), index_(index), from_(skeleton.tracks[index]), to_(skeleton.tracks[index + 1]) {
  const std::vector<Outline>& sections = skeleton.plan.sections;
  loop_ = std::ranges::all_of(sections, [](const Outline& section) { return section.vertices().empty(); });
  for (const auto& [k, takeOff] : skeleton.plan.takeOffs) normals_[k] = normalOf(sections[k], skeleton.ahead[k]);
  placeGuides();
}

void Strip::placeGuides() {
  const std::vector<Outline>& sections = skeleton_->plan.sections;
  const auto fraction = [&](size_t guide, size_t k) {
    // The coordinate on a point means nothing, so the fraction from the first curve is borrowed.
    if (sections[k].isPoint()) k = firstCurve(*skeleton_);
    return lead(*skeleton_, guide, from_, k) / (to_[k] - from_[k]);
  };
  for (size_t guide = 0; guide < skeleton_->contacts.size(); ++guide) {
    double sum = 0;
    size_t inside = 0;
    for (size_t k = 0; k < sections.size(); ++k) {
      sum += fraction(guide, k);
      // Counts the sections on which the guide lies strictly between the tracks; one that runs
      // along a track is not inside.
      inside += std::abs(fraction(guide, k) - 0.5) < 0.5 - kSame;
    }
    require(inside == 0 || inside == sections.size(), SKIN_BAD_GUIDES, "a guide crosses from one face to another");
    // The mean fraction becomes the guide's u: 0.3 on one section and 0.5 on another give 0.4.
    if (inside > 0) guides_.push_back({sum / double(inside), guide});
  }
  std::ranges::sort(guides_, {}, &Passing::u);
  // One spline for each section, from u to the fraction of the stretch. In the example above, u =
  // 0.4 leads to 0.3 on the first section and 0.5 on the second.
  for (size_t k = 0; k < sections.size() && !guides_.empty(); ++k) {
    std::vector<CubicSpline::Node> nodes = {{0, {}}};
    for (const auto& [u, guide] : guides_) {
      // The guides are sorted by mean, so a fraction that fails to rise means that two have
      // changed places on this section.
      require(fraction(guide, k) > nodes.back().value.X() + kSame, SKIN_BAD_GUIDES, "the guides cross");
      nodes.push_back({u, {fraction(guide, k), 0, 0}});
    }
    nodes.push_back({1, {1, 0, 0}});
    paces_.emplace_back(std::move(nodes), loop_);
  }
}

double Strip::coordinate(size_t section, double u) const {
  // Without guides inside the strip u is the fraction itself.
  return std::lerp(from_[section], to_[section], paces_.empty() ? u : paces_[section](u).X());
}

// The way out of a section within its plane, a unit away from it. At a corner that is along the mitre.
gp_XYZ Strip::outward(size_t k, double u, const gp_XYZ& normal) const {
  const Outline& section = skeleton_->plan.sections[k];
  if (section.isPoint()) {
    const size_t next = k == 0 ? 1 : k - 1;
    const Outline& neighbour = skeleton_->plan.sections[next];
    const gp_XYZ radial = across(neighbour.point(coordinate(next, u)) - neighbour.centre(), normal);
    // Divides by the radius of a circle of the same area, so that a round neighbour of any size
    // gives a length of 1.
    return radial / std::sqrt(neighbour.area().Modulus() / std::numbers::pi);
  }
  // A section that runs clockwise about the normal needs the opposite one, or tangent cross normal
  // would point inwards.
  const gp_XYZ up = section.area().Dot(normal) < -contactTolerance() ? normal.Reversed() : normal;
  const auto sideways = [&](double at) { return section.tangent(at).Crossed(up); };
  const auto toMitre = [&](double at, double inward) {
    const gp_XYZ own = sideways(at + inward), other = sideways(at - inward);
    // What must be added to the side's own direction to reach the mitre. For sides facing (1, 0)
    // and (0, 1) the mitre is (1, 1), one unit out from both; where the tangent is continuous the
    // addition is zero.
    return (own + other) / (1 + own.Dot(other)) - own;
  };
  constexpr double kInside = 1e-12;
  // The clamp keeps the tangent on this strip's side of a corner. The corrections fade linearly
  // across the strip and are whole at its edges, so strips on either side of a corner agree there.
  return sideways(std::clamp(coordinate(k, u), from_[k] + kInside, to_[k] - kInside)) +
         lerp(toMitre(from_[k], kInside), toMitre(to_[k], -kInside), u);
}

gp_XYZ Strip::slope(size_t k, double u, const TakeOff& takeOff) const {
  const std::vector<double>& levels = skeleton_->levels;
  const gp_XYZ& normal = normals_.at(k);
  // The cosine of a right angle is not quite zero in floating point. Treating it as zero also
  // skips the outward direction, which is then not needed.
  const double spread = std::abs(std::cos(takeOff.angle)) < 1e-12 ? 0 : std::cos(takeOff.angle);
  gp_XYZ slope = normal * std::sin(takeOff.angle);
  // The sign changes after the first section, so equal angles below a right angle at both ends
  // make the skin bulge between them.
  if (spread != 0) slope += outward(k, u, normal) * (k == 0 ? spread : -spread);
  const double span = k == 0 ? levels[1] - levels[0] : levels[k] - levels[k - 1];
  // Scaled to the stretch of levels beside the section: a magnitude of 2 over a span of 0.5 gives
  // a factor of 4.
  return takeOff.magnitude > 0 ? slope * (takeOff.magnitude / span) : slope;
}

CubicSpline Strip::rail(double u) const {
  const SkinPlan& plan = skeleton_->plan;
  std::vector<CubicSpline::Node> nodes;
  for (size_t k = 0; k < plan.sections.size(); ++k) {
    const gp_XYZ point = plan.sections[k].point(coordinate(k, u));
    // With a path the points are in the local coordinates of each section's frame, and so is the
    // resulting surface.
    nodes.push_back({skeleton_->levels[k], plan.path ? skeleton_->frames[k].toLocal(point) : point});
  }
  for (const auto& [k, takeOff] : plan.takeOffs) nodes[k].slope = slope(k, u, takeOff);
  // Must follow the take-offs, as the closing node repeats the slope of the first one too.
  if (skeleton_->ring) nodes.push_back({skeleton_->levels.back(), nodes[0].value, nodes[0].slope});
  return CubicSpline(std::move(nodes), skeleton_->ring);
}

// That of the guide on the track. Without one the track stays put, or takes after the guides on either side.
gp_XYZ Strip::detourOnTrack(size_t track, double v) const {
  const size_t k = firstCurve(*skeleton_);
  std::map<double, size_t> around;
  for (size_t guide = 0; guide < skeleton_->contacts.size(); ++guide) {
    const double apart = lead(*skeleton_, guide, skeleton_->tracks[track], k);
    if (std::abs(apart) <= kSame) return skeleton_->detours[guide].at(v);
    around[apart] = guide;
    // On a closed section a guide ahead also lies behind, one lap less, so there is a guide on
    // either side.
    if (skeleton_->plan.sections[k].isClosed()) around[apart - 1] = guide;
  }
  if (!skeleton_->spreadGuides) return {};
  if (around.empty()) return skeleton_->detours.front().at(v);
  const auto after = around.lower_bound(0);
  if (after == around.begin()) return skeleton_->detours[after->second].at(v);
  const auto before = std::prev(after);
  if (after == around.end()) return skeleton_->detours[before->second].at(v);
  // With guides at -0.2 and 0.6 the weight is 0.25, nearer the closer one.
  return lerp(skeleton_->detours[before->second].at(v), skeleton_->detours[after->second].at(v),
              before->first / (before->first - after->first));
}

CubicSpline Strip::detours(double v) const {
  std::vector<CubicSpline::Node> nodes = {{0, detourOnTrack(index_, v)}};
  // The guides are sorted by u, which keeps the nodes in ascending order.
  for (const auto& [u, guide] : guides_) nodes.push_back({u, skeleton_->detours[guide].at(v)});
  // The pull of a lone guide fades away round to the far side.
  if (loop_ && guides_.empty() && !skeleton_->spreadGuides) nodes.push_back({0.5, {}});
  nodes.push_back({1, detourOnTrack(index_ + 1, v)});
  return CubicSpline(std::move(nodes), loop_);
}

SurfaceFunction Strip::surface() const {
  if (skeleton_->plan.ruled) {
    return [strip = *this](double u, double v) {
      const std::vector<double>& levels = strip.skeleton_->levels;
      const std::vector<Outline>& sections = strip.skeleton_->plan.sections;
      // Searches the inner levels only, so v = 0 falls in the first stretch and v = 1 in the last.
      // With levels 0, 0.5 and 1, a v of 0.5 begins the second stretch.
      const size_t next = std::upper_bound(levels.begin() + 1, levels.end() - 1, v) - levels.begin();
      const auto on = [&](size_t k) { return sections[k].point(strip.coordinate(k, u)); };
      // On a ring the last level has no section of its own and wraps round to the first.
      return lerp(on(next - 1), on(next % sections.size()), (v - levels[next - 1]) / (levels[next] - levels[next - 1]));
    };
  }
  // Building a spline is the costly part, so each is kept by its u, and the detours below by their
  // v. Copies of the returned function share these stores, which have no lock.
  const auto rails = memoized([strip = *this](double u) { return strip.rail(u); });
  if (skeleton_->detours.empty()) return [rails](double u, double v) { return rails(u)(v); };
  const auto moves = memoized([strip = *this](double v) { return strip.detours(v); });
  return [rails, moves](double u, double v) { return rails(u)(v) + moves(v)(u); };
}

Breaks Strip::uBreaks() const {
  Breaks breaks;
  for (const Passing& guide : guides_) breaks.push_back(guide.u);
  for (size_t k = 0; k < from_.size(); ++k) {
    for (double fraction : skeleton_->plan.sections[k].breaksWithin(from_[k], to_[k])) {
      // Turns a fraction of the section back into u. The pace starts at 0 and ends at 1, so the
      // test holds at the first end and fails at the other.
      breaks.push_back(paces_.empty() ? fraction : bisect([&](double u) { return paces_[k](u).X() < fraction; }, 0, 1));
    }
  }
  return distinct(std::move(breaks), 1e-4);
}

}  // namespace kernel::sweep
