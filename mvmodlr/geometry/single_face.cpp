/*
 * Reaches through an entity to its one face and the spline under it; the accessors build on
 * singleFaceOf, so several faces give the same empty answer as none.
 */
#include "geometry/single_face.h"

#include "kernel/query.h"

FACE* singleFaceOf(const ENTITY* entity) {
  const std::vector<FACE*> faces = entities_of<FACE>(entity);
  return faces.size() == 1 ? faces.front() : nullptr;
}

const spline* singleSplineFaceSurface(const ENTITY* entity) { return equation_of<spline>(singleFaceOf(entity)); }

spline* singleSplineFaceSurfaceForUpdate(ENTITY* entity) {
  FACE* face = singleFaceOf(entity);
  // The check comes first because the cast itself tests nothing.
  return is_spline_face(face) ? static_cast<spline*>(&face->geometry()->equation_for_update()) : nullptr;
}

bs3_surface singleFaceBs3Surface(const ENTITY* entity) {
  const spline* equation = singleSplineFaceSurface(entity);
  return equation ? equation->sur() : bs3_surface();
}
