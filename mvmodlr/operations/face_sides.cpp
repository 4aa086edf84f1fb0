/*
 * Switches the sides of an entity's faces; setFacesDoubleSided also switches containment, inside
 * an API block, so that a failed face query comes back as false instead of being passed over.
 */
#include "operations/face_sides.h"

#include "kernel/query.h"
#include "runtime/api_block.h"

bool setFacesDoubleSided(ENTITY* entity, bool doubleSided) {
  const auto mark = [&] {
    ENTITY_LIST faces;
    check_outcome(api_get_faces(entity, faces));
    for (FACE* face : faces.array<FACE>()) {
      face->set_sides(doubleSided ? DOUBLE_SIDED : SINGLE_SIDED);
      face->set_cont(doubleSided ? BOTH_OUTSIDE : BOTH_INSIDE);
    }
  };
  return apiBlock(mark).ok();
}

bool setAllFacesDoubleSided(ENTITY* entity) {
  for (FACE* face : entities_of<FACE>(entity)) face->set_sides(DOUBLE_SIDED);
  return true;
}
