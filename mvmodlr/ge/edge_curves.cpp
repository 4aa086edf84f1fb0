/*
 * Makes the host's curve from a temporary down copy of the edge, not from the edge itself.
 */
#include "ge/edge_curves.h"

#include "geometry/native_curves.h"
#include "kernel/copy.h"
#include "runtime/owned.h"

std::unique_ptr<MvGeCurve3d> edgeCurveToNativeCurve(EDGE* edge) {
  Owned<ENTITY> inWorld;
  api_down_copy_entity(edge, inWorld.out());
  std::unique_ptr<MvGeCurve3d> native;
  edgeToNativeCurve(entity_cast<EDGE>(inWorld.get()), native);
  return native;
}
