/*
 * Holds the answers that the file and the wrappers share, each worked out from the one entity
 * pointer. The measuring methods turn kernel results into host statuses: a missing entity gives
 * eUninitialisedObject and a failed computation eModelingFailure. Containment questions go to
 * helper functions, and a holder found for a point returns to the host as a wrapper from the same
 * file.
 */
#include "br/entity_base.h"

#include "br/line_containment.h"
#include "br/point_containment.h"
#include "geometry/measures.h"
#include "kernel/check.h"
#include "kernel/containment.h"
#include "kernel/mass_props.h"
#include "kernel/query.h"
#include "runtime/api_block.h"
#include "runtime/option_scope.h"

namespace {

constexpr int kFullCheckLevel = 70;
constexpr double kDefaultMassAccuracy = 1e-10;
constexpr double kDefaultAreaAccuracy = 1e-4;

}  // namespace

bool isMirrored(const ENTITY* entity) { return get_owner_transf(entity).reflect(); }

Mvad::ErrorStatus MvSpaBrEntity::setEntity(ENTITY* wrapped, MvSpaBrFile* owner) {
  // A null argument changes nothing: the earlier entity and file stay in place.
  if (!wrapped) return Mvad::eInvalidInput;
  entity = wrapped;
  file = owner;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvSpaBrEntity::getBoundBlock(MvGeBoundBlock3d& block) const {
  return entityExtents(entity, block) ? Mvad::eOk : Mvad::eInvalidInput;
}

bool MvSpaBrEntity::checkEntity() const {
  // Needs a name, since an unnamed temporary would be destroyed before the check below runs.
  const OptionScope level("check_level", kFullCheckLevel);
  insanity_list insanities;
  // Warnings count against the entity just as errors do, so it passes only when the call succeeds
  // and the list has neither.
  return api_check_entity(entity, insanities).ok() && insanities.count(ERROR_TYPE) == 0 &&
         insanities.count(WARNING_TYPE) == 0;
}

Mvad::ErrorStatus MvSpaBrEntity::getPointContainment(const MvGePoint3d& point, MvBr::PointContainment& containment,
                                                     MvIBrEntity*& container, MvDb::SubentType& containerType) const {
  ENTITY* holder = nullptr;
  const Status status = findBoundaryContainer(*this, point, containment, holder);
  // Without a holder the containment alone is the answer, and container and containerType keep
  // what the caller put there.
  return status == Mvad::eOk && holder ? makeBrEntity(container, containerType, holder, *file) : status;
}

Mvad::ErrorStatus MvSpaBrEntity::getLineContainment(const MvGeLinearEnt3d& line, uint32_t numHitsWanted,
                                                    MvIBrHitArray& hits) const {
  // With no entity the call still succeeds, and hits stays as the caller passed it.
  if (entity) hits = findLineHits(*this, line, numHitsWanted);
  return Mvad::eOk;
}

MvBr::ShellType MvSpaBrEntity::getShellType() const {
  shell_type type{};
  if (!api_shell_external(entity_cast<SHELL>(entity), type).ok()) return MvBr::kShellUnclassified;
  // Every type other than shell_void counts as exterior.
  return type == shell_void ? MvBr::kShellInterior : MvBr::kShellExterior;
}

Mvad::ErrorStatus MvSpaBrEntity::getMassProps(MvMassProperties& properties, const double* /*density*/,
                                              const double* requestedAccuracy, double* achievedAccuracy) const {
  if (!entity) return Mvad::eUninitialisedObject;
  // A null request means the default of 1e-10, much finer than the 1e-4 that getSurfaceArea falls
  // back to.
  const double accuracy = requestedAccuracy ? *requestedAccuracy : kDefaultMassAccuracy;
  const bool measured = bodyMassProps(entity_cast<BODY>(entity), properties, accuracy, achievedAccuracy);
  return measured ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus MvSpaBrEntity::getVolume(double& volume) const {
  if (!entity) return Mvad::eUninitialisedObject;
  return bodyVolume(entity_cast<BODY>(entity), volume) ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus MvSpaBrEntity::getSurfaceArea(double& area, const double* requestedAccuracy,
                                                double* achievedAccuracy) const {
  // Cleared before the test for an entity, so that a caller who ignores the status does not read
  // an old area.
  area = 0;
  if (!entity) return Mvad::eUninitialisedObject;
  const double accuracy = requestedAccuracy ? *requestedAccuracy : kDefaultAreaAccuracy;
  // A local takes the kernel's figure because the caller may pass null for achievedAccuracy. It is
  // handed over even when the computation fails, and is 0 if the kernel wrote nothing.
  double achieved = 0;
  const outcome result = apiBlock([&] { return api_ent_area(entity, accuracy, area, achieved); });
  if (achievedAccuracy) *achievedAccuracy = achieved;
  return result.ok() ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus MvSpaBrEntity::getPerimeterLength(double& length) const {
  length = 0;
  if (!entity) return Mvad::eUninitialisedObject;
  return totalEdgeLength(entity, length) ? Mvad::eOk : Mvad::eModelingFailure;
}
