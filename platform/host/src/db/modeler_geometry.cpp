/*
 * Holds one default modeler geometry for the whole process, with a mutex around reading and
 * replacing it.
 */
#include "mv/db/modeler_geometry.h"

#include <mutex>
#include <utility>

MVRX_DEFINE_MEMBERS(MvModelerGeometry, MvRxObject);

namespace {

std::mutex defaultGeometryMutex;
MvModelerGeometryPtr defaultGeometry;

}  // namespace

MvModelerGeometryPtr MvGetModelerDefaultGeometry() {
  const std::lock_guard lock(defaultGeometryMutex);
  return defaultGeometry;
}

void MvSetModelerDefaultGeometry(MvModelerGeometryPtr geometry) {
  const std::lock_guard lock(defaultGeometryMutex);
  // The old geometry moves into the parameter, which outlives the lock, so its release happens
  // after the mutex is free and cannot deadlock by coming back here.
  std::swap(defaultGeometry, geometry);
}
