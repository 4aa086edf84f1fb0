// The creator's drawings of several entities at once.

#include "bridge/entity_bodies.h"
#include "geometry/entity_edits.h"
#include "kernel/transform.h"
#include "module/creator_service.h"
#include "projection/hidden_lines.h"
#include "runtime/catch_status.h"

namespace {

// An entity without a body adds nothing. A body that cannot be placed throws, or it would be drawn in the wrong place.
void addBodyCopy(OwnedEntityList& copies, const MvDbEntity* entity, const MvGeMatrix3d* placement) {
  // The copy has an owner until it is released into the list, so a throw on the way frees it. The
  // entity itself is never moved.
  Owned<BODY> copy = bodyFromDbEntity(entity);
  if (!copy) return;
  // A null placement and an identity matrix both mean that the copy stays where it is.
  const bool moves = placement && !placement->isEqualTo(MvGeMatrix3d::kIdentity);
  if (moves && !transformEntity(copy.get(), *placement)) throw MvError(Mvad::eModelingFailure);
  // This has to come after the placement, so that the body's final transform is worked into its
  // geometry and the copies share one coordinate space.
  api_change_body_trans(copy.get());
  copies.add(copy.release());
}

OwnedEntityList bodyCopies(const MvDbEntityArray& entities) {
  OwnedEntityList copies;
  // No placement is passed, so the copies stay where their entities are.
  for (const MvDbEntityPtr& entity : entities) addBodyCopy(copies, entity.get(), nullptr);
  return copies;
}

}  // namespace

Mvad::ErrorStatus MvKvModelerCreatorImpl::computeHiddenLines(
    const MvDbEntityArray& entities, const MvGePoint3d& eye, const MvGePoint3d& target, const MvGePoint3d& origin,
    const MvGeVector3d& viewDirection, MvDbEntityArray& visibleCurves, MvDbEntityArray& hiddenCurves, bool project,
    bool tangentFlag, bool hiddenFlag, int quality, MvDbEntityArray* tangentEdges) {
  return inThreadContext([&] {
    const OwnedEntityList copies = bodyCopies(entities);
    // Entities without a body have added nothing, so the list is empty only if none of them gave
    // one. With a mixture, those that have bodies are drawn and the rest are passed over without a
    // message.
    if (copies.empty()) return Mvad::eInvalidInput;
    return projectHiddenLines(copies, {eye, target, origin, viewDirection},
                              {tangentFlag, hiddenFlag, static_cast<uint32_t>(quality)}, project, visibleCurves,
                              hiddenCurves, tangentEdges);
  });
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::computeHiddenLinesOfInstances(
    const MvDbEntityArray& entities, const MvArray<const MvGeMatrix3d*>& placements, const MvGePoint3d& eye,
    const MvGePoint3d& target, const MvGePoint3d& origin, const MvGeVector3d& viewDirection,
    MvDbEntityArray& visibleCurves, MvDbEntityArray& hiddenCurves, bool tangentFlag, bool hiddenFlag, bool viewFlag,
    int quality) {
  return inThreadContext([&] {
    // Entities and placements are paired by index, so the lengths must agree before the loop reads
    // placements[i].
    if (entities.size() != placements.size()) return Mvad::eInvalidInput;
    OwnedEntityList copies;
    // The same entity may appear several times with different placements, since each turn makes a
    // copy of its own. One body that cannot be placed ends the whole drawing.
    for (std::size_t i = 0; i < entities.size(); ++i) addBodyCopy(copies, entities[i].get(), placements[i]);
    if (copies.empty()) return Mvad::eInvalidInput;
    return projectHiddenLinesOfInstances(copies, {eye, target, origin, viewDirection},
                                         {tangentFlag, hiddenFlag, static_cast<uint32_t>(quality)}, viewFlag,
                                         visibleCurves, hiddenCurves);
  });
}

Mvad::ErrorStatus MvKvModelerCreatorImpl::computeSilhouettes(const MvDbEntityArray& entities, const MvGePoint3d& eye,
                                                             const MvGePoint3d& target,
                                                             const MvGeVector3d& viewDirection,
                                                             MvDbEntityArray& curves) {
  return inThreadContext([&] {
    // The copies live until the lambda ends, so they outlast the computation that reads them.
    const OwnedEntityList copies = bodyCopies(entities);
    if (copies.empty()) return Mvad::eInvalidInput;
    return computeSilhouetteCurves(copies, eye, target, viewDirection, curves);
  });
}
