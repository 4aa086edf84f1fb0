/*
 * Finds where a line, ray or segment meets an entity and reports the places as hits. collectHits
 * classifies the ends, fires a ray ahead and, where there is no start, another one backwards, then
 * cuts the list to the number wanted. pairUp then tells every other hit what lies beyond it.
 * findLineHits runs the two in that order and gives the host copies.
 */
#include "br/line_containment.h"

#include <algorithm>
#include <limits>

#include "br/point_containment.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/containment.h"

namespace {

// Serves both as the thickness of the ray and as the distance within which a crossing counts as an
// end. With the kernel's usual SPAresabs of 1e-6 it is 1e-4.
double rayRadius() { return 100 * SPAresabs; }

// An end of the linear entity, which may have none.
struct LineEnd {
  MvGePoint3d point;
  bool exists = false;
  ENTITY* holder = nullptr;
  MvBr::PointContainment containment = MvBr::kOutside;

  // Whether a crossing is this end, which is a hit of its own.
  bool standsFor(const MvGePoint3d& crossing) const {
    return containment == MvBr::kOnBoundary && point.distanceTo(crossing) <= rayRadius();
  }
};

LineEnd endAt(const MvSpaBrEntity& wrapper, const MvGeLinearEnt3d& line, double param) {
  // An open side has an infinite parameter. The empty LineEnd returned for it has no holder, so it
  // adds no hit and absorbs no crossing.
  if (!std::isfinite(param)) return {};
  LineEnd end{line.evalPoint(param), true};
  pointEntityRelation(wrapper, end.point, end.containment, end.holder);
  return end;
}

entity_hit_list fireRay(ENTITY* target, const MvGePoint3d& origin, const MvGeVector3d& direction, uint32_t wanted) {
  // The kernel takes an int, so a request such as 4294967295 is capped first; a plain cast would
  // make it negative.
  const int most = static_cast<int>(std::min<uint32_t>(wanted, std::numeric_limits<int>::max()));
  entity_hit_list crossings;
  api_ray_fire(target, {toKernel(origin), toUnitVector(direction), rayRadius(), most}, crossings);
  return crossings;
}

std::vector<TzSpaBrHit> collectHits(const MvSpaBrEntity& wrapper, const MvGeLinearEnt3d& line, uint32_t wanted) {
  const LineEnd start = endAt(wrapper, line, line.startParam());
  const LineEnd end = endAt(wrapper, line, line.endParam());
  // Without a start the rays leave from parameter 0, or from the nearest parameter that the
  // interval has: a line that ends at -5 is fired from -5.
  const MvGePoint3d origin = start.exists ? start.point : line.evalPoint(line.interval().clamp(0));
  const MvGeVector3d ahead = line.direction();

  std::vector<TzSpaBrHit> hits;
  const auto addCrossings = [&](const MvGeVector3d& direction, double from, double to) {
    for (const auto& [entity, distance] : fireRay(wrapper.getEntity(), origin, direction, wanted)) {
      const MvGePoint3d place = origin + direction * distance;
      if (distance > from && distance <= to && !start.standsFor(place) && !end.standsFor(place))
        hits.emplace_back(entity, place, wrapper);
    }
  };
  // The start goes in before the crossings and the end after them, since both the cut below and
  // pairUp go by position.
  if (start.holder) hits.emplace_back(start.holder, start.point, wrapper);
  // Both rays see a crossing at their origin; the one that runs ahead reports it.
  if (!start.exists) addCrossings(-ahead, rayRadius(), SPA_INFINITY);
  // The open lower limit keeps a crossing reported at the origin or slightly behind it. The upper
  // one stops at the end: on a segment of length 10, a crossing at distance 12 is dropped.
  addCrossings(ahead, -SPA_INFINITY, end.exists ? origin.distanceTo(end.point) + SPAresabs : SPA_INFINITY);
  if (end.holder) hits.emplace_back(end.holder, end.point, wrapper);
  // Each ray may bring as many crossings as were wanted, and the ends come on top. With 2 wanted
  // and 4 found, the last two go.
  if (hits.size() > wanted) hits.erase(hits.begin() + wanted, hits.end());
  return hits;
}

// Every other hit learns what holds the line halfway to the next.
void pairUp(std::vector<TzSpaBrHit>& hits, const MvSpaBrEntity& wrapper) {
  // With five hits the pairs are 0 with 1 and 2 with 3, and hit 4 learns nothing. Writing i + 1 on
  // the left also copes with an empty list, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < hits.size(); i += 2) {
    const MvGePoint3d& from = hits[i].position();
    const MvGePoint3d middle = from + (hits[i + 1].position() - from) * 0.5;
    MvBr::PointContainment containment = MvBr::kOutside;
    ENTITY* container = nullptr;
    if (findBoundaryContainer(wrapper, middle, containment, container) == Mvad::eOk) hits[i].setEntered(container);
  }
}

}  // namespace

MvIBrHitArray findLineHits(const MvSpaBrEntity& wrapper, const MvGeLinearEnt3d& line, uint32_t wanted) {
  // A request for no hits ends here, before the ends are classified or a ray is fired.
  if (wanted == 0) return {};
  std::vector<TzSpaBrHit> hits = collectHits(wrapper, line, wanted);
  pairUp(hits, wrapper);
  MvIBrHitArray answer;
  for (const TzSpaBrHit& hit : hits) answer.append(hit.clone());
  return answer;
}

std::unique_ptr<MvIBrHit> TzSpaBrHit::clone() const {
  auto copy = std::make_unique<TzSpaBrHit>(*this);
  // A copy starts at level 0, whatever level was set on the hit it came from.
  copy->validationLevel = 0;
  return copy;
}

Mvad::ErrorStatus TzSpaBrHit::getEntityHit(MvIBrEntity*& entity, MvDb::SubentType& type) const {
  return makeBrEntity(entity, type, hit, *file);
}

Mvad::ErrorStatus TzSpaBrHit::getEntityEntered(MvIBrEntity*& entity, MvDb::SubentType& type) const {
  return makeBrEntity(entity, type, entered, *file);
}

Mvad::ErrorStatus TzSpaBrHit::getEntityAssociated(MvIBrEntity*& entity, MvDb::SubentType& type) const {
  return makeBrEntity(entity, type, associated, *file);
}

Mvad::ErrorStatus TzSpaBrHit::getPoint(MvGePoint3d& place) const {
  place = point;
  return Mvad::eOk;
}

Mvad::ErrorStatus TzSpaBrHit::setValidationLevel(int level) {
  validationLevel = level;
  return Mvad::eOk;
}

Mvad::ErrorStatus TzSpaBrHit::getValidationLevel(int& level) const {
  level = validationLevel;
  return Mvad::eOk;
}
