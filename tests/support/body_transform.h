#pragma once

// For the programs that link the module's objects.

#include "geometry/entity_edits.h"
#include "support/solids.h"

// A copy whose body keeps its own geometry and records the matrix in its transform, as stored bodies may.
inline Geometry withTransform(const Geometry& geometry, const MvGeMatrix3d& matrix) {
  Geometry copy = copyOf(geometry);
  if (!transformEntityOnly(copy->body(), matrix)) throw MvError(Mvad::eModelingFailure);
  return copy;
}
