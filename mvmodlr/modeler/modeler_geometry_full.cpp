/*
 * Keeps the list of kernel entities that a geometry object owns, together with the data derived
 * from it. Replacement goes through setEntities or setBody, and both end in bodyChanged, which
 * reads the list again; the list must therefore be changed first. For kernel calls that work in
 * place, finishEdit does the same once they succeed.
 */
#include "modeler/modeler_geometry_full.h"

#include "br/brep_file.h"
#include "kernel/transform.h"
#include "runtime/deferred_entities.h"
#include "runtime/messages.h"
#include "runtime/thread_context.h"

KV_DEFINE_MEMBERS(KvModelerGeometryFull, KvModelerGeometryBase);

MvRxObjectPtr KvModelerGeometryFull::pseudoConstructor() { return createObject(); }

KvModelerGeometryFull::KvModelerGeometryFull() { kvEnsureThreadContext(); }

KvModelerGeometryFull::~KvModelerGeometryFull() {
  kvEnsureThreadContext();
  // Releasing first leaves the list empty, so bodyChanged indexes a null body and detaches the
  // B-rep file before the entities are deleted or deferred.
  const ENTITY_LIST released = entityList.release();
  bodyChanged();
  kvDeleteOrDefer(released);
}

void KvModelerGeometryFull::bodyChanged() {
  if (brepFile) brepFile->forgetBody();
  brepFile.reset();
  subentIndex = KvModelerGeometryFull::body();
  nurbsTrimState = NurbsTrimState::kUnknown;
}

Mvad::ErrorStatus KvModelerGeometryFull::finishEdit(const outcome& result) {
  if (!result.ok()) {
    reportErrorCode(result);
    return Mvad::eModelingFailure;
  }
  bodyChanged();
  return Mvad::eOk;
}

void KvModelerGeometryFull::setEntities(const ENTITY_LIST& entities, SatVersionWord version) {
  kvEnsureThreadContext();
  entityList.reset(entities);
  satVersion = version;
  bodyChanged();
}

void KvModelerGeometryFull::setBody(Owned<BODY> result) {
  if (result) setBody(result.release());
}

void KvModelerGeometryFull::setBody(BODY* result) {
  // An edit in place hands back the body already held, and clearing would then drop the very body
  // that is to stay.
  if (result != singleBody()) {
    clear();
    entityList.add(result);
  }
  satVersion = kSab700;
  bodyChanged();
}

void KvModelerGeometryFull::clearBody() { KvModelerGeometryFull::setEntities({}, 0); }

Mvad::ErrorStatus KvModelerGeometryFull::clear() {
  clearBody();
  return Mvad::eOk;
}

BODY* KvModelerGeometryFull::singleBody() const {
  kvEnsureThreadContext();
  return body();
}

void KvModelerGeometryFull::applyBodyTransform() {
  BODY* held = singleBody();
  // Without a transform, or when the kernel call fails, the derived data is kept.
  if (held && held->transform() && api_change_body_trans(held).ok()) bodyChanged();
}

MvModelerGeometryPtr KvModelerGeometryFull::getDefaultModelerGeometry() {
  if (!defaultGeometry) defaultGeometry = MvGetModelerDefaultGeometry();
  return defaultGeometry;
}

Mvad::ErrorStatus KvModelerGeometryFull::defaultGeometryOp165() {
  const MvModelerGeometryPtr fallback = getDefaultModelerGeometry();
  return fallback ? fallback->defaultGeometryOp165() : Mvad::eNotProvided;
}

Mvad::ErrorStatus KvModelerGeometryFull::defaultGeometryOp166() {
  const MvModelerGeometryPtr fallback = getDefaultModelerGeometry();
  return fallback ? fallback->defaultGeometryOp166() : Mvad::eNotProvided;
}
