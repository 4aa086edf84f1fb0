/*
 * Refuses a plane argument whose numbers are unusable or whose normal has no length.
 */
#pragma once

#include "kernel/math.h"
#include "runtime/errors.h"

namespace kernel {

inline void requirePlane(const SPAposition& point, const SPAunit_vector& normal) {
  requireUsable(point.x(), point.y(), point.z(), normal.len());
  require(normal.len() > 0, API_BAD_ARGUMENT, "the plane has no normal");
}

}  // namespace kernel
