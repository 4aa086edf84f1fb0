/*
 * Registers the runtime class and implements the default clear, which returns eOk even when
 * canClear refuses and nothing is emptied.
 */
#include "modeler/modeler_geometry_base.h"

KV_DEFINE_MEMBERS(KvModelerGeometryBase, MvModelerGeometry);

MvRxObjectPtr KvModelerGeometryBase::pseudoConstructor() { return createObject(); }

Mvad::ErrorStatus KvModelerGeometryBase::clear() {
  clearWithHooks();
  return Mvad::eOk;
}

void KvModelerGeometryBase::clearWithHooks() {
  if (!canClear()) return;
  setCleared(true);
  onClear();
}
