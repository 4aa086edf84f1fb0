#include "geometry/entity_edits.h"

#include "geometry/conversions.h"
#include "kernel/copy.h"
#include "kernel/sheets.h"
#include "kernel/transform.h"
#include "runtime/api_block.h"

Owned<BODY> copyBody(BODY* body) {
  Owned<BODY> copy;
  if (body) api_copy_body(body, copy.out());
  return copy;
}

bool transformEntity(ENTITY* entity, const MvGeMatrix3d& matrix) {
  if (!transformEntityOnly(entity, matrix)) return false;
  if (BODY* body = entity_cast<BODY>(entity)) api_change_body_trans(body);
  return true;
}

bool transformEntityOnly(ENTITY* entity, const MvGeMatrix3d& matrix) {
  // A stretch or a shear would come out as another shape. The block also takes the error of a matrix whose axes have no
  // direction.
  if (!keepsShapes(matrix)) return false;
  return apiBlock([&] { return api_transform_entity(entity, matrixToTransf(matrix)); }).ok();
}

bool reverseBody(BODY* body) { return api_reverse_body(body).ok(); }

bool deleteEntity(ENTITY* entity) {
  if (entity) api_del_entity(entity);
  return true;
}

bool deleteEntityList(const ENTITY_LIST& entities) {
  api_del_entity_list(entities);
  return true;
}

bool deleteEntities(std::span<ENTITY* const> entities) {
  for (ENTITY* entity : entities) deleteEntity(entity);
  return true;
}
