/*
 * Reads a body's transform as a host matrix. bodyToWorld needs no test of the result, because a
 * failure leaves its default matrix, the identity.
 */
#include "geometry/body_space.h"

#include "geometry/conversions.h"
#include "kernel/topology.h"

bool getBodyTransform(const BODY* body, MvGeMatrix3d& matrix) {
  if (!body || !body->transform()) return false;
  matrix = transfToMatrix(body->transform()->transform());
  return true;
}

MvGeMatrix3d bodyToWorld(const ENTITY* body) {
  MvGeMatrix3d matrix;
  getBodyTransform(entity_cast<BODY>(body), matrix);
  return matrix;
}
