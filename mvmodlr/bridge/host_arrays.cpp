/*
 * Picks a body's faces by position, and joins entity arrays.
 */
#include "bridge/host_arrays.h"

#include <utility>

#include "kernel/query.h"

Mvad::ErrorStatus facesFromSubentIds(const MvDbSubentIdArray& ids, BODY* body, ENTITY_LIST& faces) {
  ENTITY_LIST all;
  api_get_faces(body, all);
  if (all.empty()) return Mvad::eInvalidInput;
  for (const MvDbSubentId& id : ids) {
    // Positions count from 1: with six faces, 6 reads all[5], while 0 and 7 fail.
    if (id.index() < 1 || id.index() > all.count()) return Mvad::eModelingFailure;
    faces.add(all[static_cast<int>(id.index() - 1)]);
  }
  return Mvad::eOk;
}

void appendEntityArray(MvDbEntityArray& source, MvDbEntityArray& destination) {
  // The source is emptied before the append.
  destination.append(std::exchange(source, {}));
}
