/*
 * Offsets a body or some of its faces by a distance, within a box handed to the kernel, and tests
 * beforehand whether a distance suits an entity.
 */
#include "operations/offsets.h"

#include <algorithm>

#include "geometry/comparisons.h"
#include "kernel/local_operations.h"
#include "runtime/messages.h"

Mvad::ErrorStatus checkOffsetDistance(ENTITY* entity, double distance) {
  MvGeBoundBlock3d box;
  if (!entity || !entityExtents(entity, box)) return Mvad::eInvalidInput;
  const MvGeVector3d size = box.maxPoint() - box.minPoint();
  // A box of 10 by 4 by 2 allows down to -5, so -6 is refused. Outward distances have no limit
  // here.
  return distance < -0.5 * std::max({size.x, size.y, size.z}) ? Mvad::eInvalidInput : Mvad::eOk;
}

bool offsetBodyInBox(BODY* body, double distance) {
  if (!exceedsTol(distance, kLeastOffset)) return false;
  const auto [low, high] = offsetBox(body);
  return api_offset_body(body, distance, low, high).ok();
}

bool offsetFacesInBox(std::span<FACE* const> faces, double distance, const BoxCorners& box) {
  const auto offset = [&](std::span<FACE* const> some) {
    return succeededOrReported(api_offset_faces(some, distance, box.low, box.high));
  };
  if (offset(faces)) return true;
  // A lone face is not tried twice. When a later face fails, those before it have already been
  // offset.
  return faces.size() > 1 && std::ranges::all_of(faces, [&](FACE* face) { return offset({&face, 1}); });
}
