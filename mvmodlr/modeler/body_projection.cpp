/*
 * Projects the held body onto a plane as host entities, within the thread context, and answers
 * eInvalidInput when there is no body.
 */
#include "modeler/modeler_geometry_full.h"
#include "projection/hidden_lines.h"
#include "runtime/catch_status.h"

Mvad::ErrorStatus KvModelerGeometryFull::projectOntoPlane(const MvGePlane& plane, MvDbEntityArray& entities,
                                                          bool withHidden) const {
  return inThreadContext(
      [&] { return body() ? projectBodyOntoPlane(body(), plane, entities, withHidden) : Mvad::eInvalidInput; });
}
