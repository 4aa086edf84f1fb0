/*
 * Judges whether entities can be sections or guides of a loft, and arranges the guides. Each
 * section is classified by itself, and the longer checkLoftSections folds the results into flags
 * for the whole list. The shorter overload only tries the conversion to wires. orderLoftGuides
 * changes the guide lines in place and expects wires made from the same sections in the same
 * order.
 */
#include "operations/loft_checks.h"

#include <algorithm>
#include <limits>

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "kernel/wires.h"
#include "mv/db/lines.h"
#include "mv/db/quadrilaterals.h"
#include "operations/curve_loops.h"
#include "operations/refusal.h"
#include "operations/sweep_alignment.h"
#include "runtime/catch_status.h"
#include "runtime/messages.h"

namespace {

// A body of exactly one face counts as a closed section without a look at its edges. Several
// faces, or none, give no section.
std::optional<LoftSectionKind> classifySurface(const MvDbEntity* surface) {
  const Owned<BODY> body = bodyFromDbEntity(surface);
  const std::vector<FACE*> faces = entities_of<FACE>(body.get());
  if (faces.size() != 1) return std::nullopt;
  return LoftSectionKind{.closed = true, .planar = get_plane_from_entity(faces.front()).has_value()};
}

}  // namespace

std::optional<LoftSectionKind> classifyLoftSection(const MvDbEntity* entity) {
  if (!entity || MvDbQuadrilateral::cast(entity)) return std::nullopt;
  if (MvDbPoint::cast(entity)) return LoftSectionKind{.point = true};
  if (MvDbSurface::cast(entity)) return classifySurface(entity);

  Owned<BODY> wire;
  // A conversion that throws is treated like one that returns an error: the entity is no section.
  if (catchStatus([&] { return wireBodyFromPointOrEntity(entity, wire); }) != Mvad::eOk) return std::nullopt;
  return LoftSectionKind{.closed = api_closed_wire(wire.get()).ok(),
                         .planar = get_plane_from_entity(wire.get()).has_value()};
}

Mvad::ErrorStatus checkLoftSections(const MvDbEntityArray& sections, bool& allOpen, bool& allClosed, bool& allPlanar,
                                    bool showMessages) {
  if (sections.size() < 2) return refuse(MvMessage::kTooFewSections, showMessages);
  // The flags start true and sections knock them down, so after a refusal inside the loop they
  // reflect only the sections before it. With fewer than two sections they are not touched at all.
  allOpen = allClosed = allPlanar = true;
  size_t points = 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    const std::optional<LoftSectionKind> kind = classifyLoftSection(sections[i].get());
    if (!kind) return refuse(MvMessage::kUnusableSection, showMessages, Mvad::eWrongObjectType);
    // Points leave the flags alone. Point, circle, point thus ends with allClosed true, allOpen
    // false and two points, and passes.
    if (kind->point) {
      if (i != 0 && i != sections.size() - 1) return refuse(MvMessage::kPointBetweenSections, showMessages);
      ++points;
    } else {
      (kind->closed ? allOpen : allClosed) = false;
      allPlanar = allPlanar && kind->planar;
    }
  }
  // Two points alone would leave every flag true and pass the checks below, so they are caught
  // here.
  if (points == sections.size()) return refuse(MvMessage::kOnlyPointSections, showMessages);

  Mvad::ErrorStatus status = Mvad::eOk;
  if (!allOpen && !allClosed) status = refuse(MvMessage::kMixedOpenAndClosedSections, showMessages);
  // A point among mixed sections fails both tests; both refusals run, and the status of this one
  // is returned.
  if (points > 0 && !allClosed) status = refuse(MvMessage::kPointNeedsClosedSections, showMessages);
  return status;
}

Mvad::ErrorStatus checkLoftSections(const MvDbEntityArray& sections) {
  OwnedEntityList wires;
  return sections.empty() ? Mvad::eInvalidInput : sectionBodiesFromEntities(sections, wires);
}

Mvad::ErrorStatus checkLoftGuides(const MvDbEntityArray& guides, bool showMessages) {
  return catchStatus([&] {
    for (const MvDbEntityPtr& guide : guides) {
      Owned<BODY> wire;
      // A null entry is refused like one without a wire, while an empty list passes.
      if (!guide || wireBodyFromEntity(guide.get(), wire) != Mvad::eOk)
        return refuse(MvMessage::kUnusableGuide, showMessages);
    }
    return Mvad::eOk;
  });
}

void orderLoftGuides(const MvDbEntityArray& sections, const ENTITY_LIST& sectionWires, MvDbEntityArray& guides) {
  if (sectionWires.count() < 2) return;
  const MvDbCurvePtr first = MvDbCurve::cast(sections.front());
  if (!first) return;
  // A section without a plane falls back to the root point of a default plane.
  const auto rootOf = [&](int i) { return get_plane_from_entity(sectionWires[i]).value_or(plane()).root_point; };
  const MvGeVector3d ahead = toHost(rootOf(1) - rootOf(0));

  for (const MvDbEntityPtr& guide : guides) {
    const auto line = MvDbLine::cast(guide);
    // With section roots at z = 0 and z = 10, a line from z = 10 down to 0 gives -100 and is
    // reversed. A line square to that direction gives 0 and is left as it is.
    if (line && isNegativeWithTol((line->endPoint() - line->startPoint()).dotProduct(ahead), 1e-10))
      reverseCurveDirection(line.get());
  }
  // Runs after the reversal because the key is taken from the start point. Guides off the first
  // section, or not lines, get infinity and keep their order at the back: keys 3, none, 1 become
  // 1, 3, none.
  std::ranges::stable_sort(guides, {}, [&](const MvDbEntityPtr& guide) {
    const auto line = MvDbLine::cast(guide);
    double param = 0;
    const bool onSection = line && curveParamAtPoint(*first, line->startPoint(), param) == Mvad::eOk;
    return onSection ? param : std::numeric_limits<double>::infinity();
  });
}
