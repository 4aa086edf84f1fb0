/*
 * Finds where a skin's guide meets each section, and how far the guide strays from a plain spline
 * through those contacts. contactsOf takes the sections in order, and its guide coordinates become
 * the nodes of both splines in a Detour. Because the nodes follow the levels, the contacts must
 * run strictly one way along the guide, which contactsOf enforces. A Detour holds its guide by
 * reference, so the guide must outlive it.
 */
#include "sweep/guide.h"

#include <algorithm>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

// The coordinates at which a guide and a section come closest.
std::pair<double, double> approachOf(const Outline& guide, const Outline& section) {
  constexpr int kSteps = 96;
  if (section.isPoint()) {
    return {minimizeBySteps([&](double at) { return distance(guide.point(at), section.centre()); }, kSteps), 0};
  }
  // The coarse grid picks the start for the refinement, which might otherwise settle on a closest
  // approach that is not the least.
  const std::vector<gp_XYZ> along = sample(guide.curve(), kSteps), around = sample(section.curve(), kSteps);
  std::pair<double, double> best;
  double least = distance(along[0], around[0]);
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      const double apart = distance(along[i], around[j]);
      if (apart < least) least = apart, best = {double(i) / kSteps, double(j) / kSteps};
    }
  }
  return closestApproach(guide.curve(), section.curve(), best);
}

double passingOf(const Outline& guide, const Outline& section) {
  // The guide's place nearest to the section's centre tells the search which crossing of the
  // section's plane is wanted.
  const double nearest = approachOf(guide, Outline(section.centre())).first;
  return planeCrossing(guide.curve(), section.centre(), direction(section.area()), nearest);
}

// On a closed guide the contacts go one way round, the way that takes less than a lap.
void unwrap(std::vector<double>& coordinates, bool ring) {
  // The first pass makes each step rise by less than a lap, the second makes it fall. Contacts
  // 0.1, 0.9, 0.7 first become 0.1, 0.9, 1.7, which spans too much, and then 0.1, -0.1, -0.3.
  for (double way : {1.0, -1.0}) {
    for (size_t k = 1; k < coordinates.size(); ++k) {
      coordinates[k] -= way * std::floor(way * (coordinates[k] - coordinates[k - 1]));
    }
    if (std::abs(coordinates.back() - coordinates.front()) >= 1) continue;
    if (ring) coordinates.push_back(coordinates.front() + way);
    return;
  }
  sys_error(SKIN_BAD_GUIDES, "a guide meets the sections out of order");
}

CubicSpline through(const std::vector<double>& levels, const GuideContacts& contacts, const CurveFunction& value,
                    bool ring) {
  std::vector<CubicSpline::Node> nodes;
  for (size_t k = 0; k < levels.size(); ++k) nodes.push_back({levels[k], value(contacts.onGuide[k])});
  return CubicSpline(std::move(nodes), ring);
}

}  // namespace

GuideContacts contactsOf(const Outline& guide, const std::vector<Outline>& sections, bool ring) {
  require(!ring || guide.isClosed(), SKIN_BAD_GUIDES, "a closed skin needs closed guides");
  const double tolerance = 10 * contactTolerance();
  const auto kept = [](const Outline& outline, double at) {
    return outline.isClosed() ? at : std::clamp(at, 0.0, 1.0);
  };
  GuideContacts contacts;
  for (const Outline& section : sections) {
    auto [onGuide, onSection] = approachOf(guide, section);
    // A contact near a corner moves onto it before the distance is measured, so the touch is
    // judged at the place that is kept.
    onSection = section.vertexAt(onSection, tolerance).value_or(kept(section, onSection));
    const bool touches = distance(guide.point(kept(guide, onGuide)), section.point(onSection)) <= tolerance;
    contacts.onSections.push_back(onSection);
    contacts.onGuide.push_back(kept(guide, touches ? onGuide : passingOf(guide, section)));
    contacts.touches &= touches;
  }
  std::vector<double>& order = contacts.onGuide;
  if (guide.isClosed()) unwrap(order, ring);
  const double way = order.back() - order.front();
  // Negated so that equal neighbours and NaN fail as well as a change of direction.
  require(std::ranges::adjacent_find(order, [&](double a, double b) { return !((b - a) * way > 0); }) == order.end(),
          contacts.touches ? SKIN_BAD_GUIDES : SKIN_GUIDE_MISSES_SECTION,
          "a guide does not meet the sections in order");
  return contacts;
}

Detour::Detour(const Outline& guide, const GuideContacts& contacts, const std::vector<double>& levels, bool ring)
    : guide_(guide),
      progress_(through(
          levels, contacts, [](double at) { return gp_XYZ(at, 0, 0); }, ring)),
      direct_(through(levels, contacts, guide.curve(), ring)) {
  const double first = contacts.onGuide.front(), last = contacts.onGuide.back();
  for (double fraction : guide.breaksWithin(first, last)) {
    // Dividing by the signed span makes this rise on a falling guide too: from 0.8 to 0.2, the
    // coordinate 0.65 lies at 0.25.
    const auto before = [&](double v) { return (progress_(v).X() - first) / (last - first) < fraction; };
    breaks_.push_back(bisect(before, levels.front(), levels.back()));
  }
}

}  // namespace kernel::sweep
