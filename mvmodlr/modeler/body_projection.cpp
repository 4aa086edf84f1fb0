#include "modeler/modeler_geometry_full.h"
#include "projection/hidden_lines.h"

Mvad::ErrorStatus KvModelerGeometryFull::projectOntoPlane(const MvGePlane& plane, MvDbEntityArray& entities,
                                                          bool withHidden) const {
  BODY* held = body();
  if (!held) return Mvad::eInvalidInput;
  projectBodyOntoPlane(held, plane, entities, withHidden);
  return Mvad::eOk;
}
