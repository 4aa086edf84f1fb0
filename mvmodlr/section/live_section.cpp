/*
 * Runs one entity through a section: cut, store back, build outline and fill, flatten, style. The
 * record carries the results from step to step. Flattening puts new entities in the arrays, so it
 * has to precede the styling of both sides. A failed cut ends the run at once, while a failed
 * flattening is reported only after styling.
 */
#include "section/live_section.h"

#include <utility>

#include "bridge/entity_bodies.h"
#include "mv/db/section.h"
#include "mv/ge/plane.h"
#include "mv/rx/error.h"
#include "section/boundary_and_fill.h"
#include "section/section_cut.h"
#include "section/styling.h"

namespace {

bool isComplete(const SectionGeometryRecord& record) {
  return record.section && record.settings && record.background && record.foreground && record.intersectionBoundary &&
         record.intersectionFill;
}

// The cut works in place, so the entity is given its own geometry again to learn of the change.
void storeBack(MvDbEntity* source) {
  const MvModelerGeometryPtr geometry = modelerGeometryOf(source);
  if (!geometry) return;
  // Expects the source to be open for reading, and holds it for writing only during the
  // assignment.
  source->upgradeOpen();
  setModelerGeometryOf(source, geometry.get());
  source->downgradeOpen();
}

// Replaces the entities by their drawings in the plane. Answers the first failure.
Mvad::ErrorStatus flatten(MvDbEntityArray& entities, const MvGePlane& plane) {
  Mvad::ErrorStatus status = Mvad::eOk;
  MvDbEntityArray curves;
  for (const MvDbEntityPtr& entity : entities) {
    const MvModelerGeometryPtr geometry = modelerGeometryOf(entity.get());
    // Entities without modeler geometry drop out of the array here, because it is replaced by the
    // drawings alone.
    if (!geometry) continue;
    MvDbEntityArray drawing;
    const Mvad::ErrorStatus projected = geometry->projectOntoPlane(plane, drawing, true);
    if (projected == Mvad::eOk) curves.append(std::move(drawing));
    // A failure does not stop the loop. If the second of three bodies fails, the drawings of the
    // first and third are kept and the second's status is returned.
    if (status == Mvad::eOk) status = projected;
  }
  entities = std::move(curves);
  return status;
}

Mvad::ErrorStatus flattenSides(SectionGeometryRecord& record) {
  if (record.sectionType != MvDbSectionSettings::k2dSection || !isSinglePlane(*record.section)) return Mvad::eOk;
  const MvGePlane plane = sectionPlaneOf(*record.section);
  // With an empty boundary, the background may hold curves that the cut has already drawn for an
  // uncut body. Flattening would drop them, as they have no modeler geometry.
  const bool hasBackground = record.wantBackground && !record.intersectionBoundary->empty();
  const Mvad::ErrorStatus behind = hasBackground ? flatten(*record.background, plane) : Mvad::eOk;
  const Mvad::ErrorStatus inFront = record.wantForeground ? flatten(*record.foreground, plane) : Mvad::eOk;
  return behind != Mvad::eOk ? behind : inFront;
}

}  // namespace

Mvad::ErrorStatus generateSectionGeometry(MvModelerGeometry& geometry, SectionGeometryRecord& record,
                                          MvDbEntity* source, bool* reachesForeground) try {
  if (!isComplete(record)) return Mvad::eInvalidInput;
  // A forced cut uses the plane through the first vertex even when the section has more than one.
  // Without either condition the body stays whole and the steps below still run.
  if (isSinglePlane(*record.section) || record.forceCut) {
    const Mvad::ErrorStatus status = cutBySectionPlane(geometry, record, source, reachesForeground);
    if (status != Mvad::eOk) return status;
  }
  storeBack(source);
  if (!record.cutResults.empty()) buildBoundaryAndFill(record);
  const Mvad::ErrorStatus status = flattenSides(record);
  applySectionSettings(record, MvDbSectionSettings::kForegroundGeometry, *record.foreground);
  if (!reachesForeground) applySectionSettings(record, MvDbSectionSettings::kBackgroundGeometry, *record.background);
  return status;
} catch (const MvError& error) {
  // What was cut, stored or appended before the throw stays as it is.
  return error.code();
}
