/*
 * Reads, sets and removes the attributes for colour, material and mapper in an entity's attribute
 * list. Tests and removals by kind rest on attribMatchesKind, while the getters look up one class
 * with findAttrib. The setters for one entity first remove what is there and then attach; those
 * for a whole body only fill gaps. An attribute joins its owner's list when it is constructed with
 * that owner, so the results of new are not kept here.
 */
#include "attributes/appearance.h"

#include <algorithm>

#include "attributes/appearance_attributes.h"
#include "kernel/query.h"
#include "mv/db/color.h"
#include "mv/gi/mapper.h"

namespace {

// The list is complete before a caller touches any attribute, and it holds the faces ahead of the
// edges.
ENTITY_LIST facesAndEdges(BODY* body) {
  ENTITY_LIST found;
  api_get_faces(body, found);
  api_get_edges(body, found);
  return found;
}

// A colour is stored twice, as an index and as the whole colour word, so a reader of either
// attribute finds it. Removing just one of the two leaves the other in force.
void attachColor(ENTITY* entity, const MvCmColor& color) {
  new ATTRIB_ADESK_COL(entity, color.colorIndex());
  new ATTRIB_ADESK_TRUECOL(entity, color.color());
}

void attachMapper(ENTITY* entity, const MvGiMapper& mapper) {
  new ATTRIB_ADESK_MATERIALMAPPER(entity,
                                  {mapper.projection(), mapper.uTiling(), mapper.autoTransform(), mapper.transform()});
}

}  // namespace

bool attribMatchesKind(const ATTRIB* attribute, AttribKind kind) {
  const bool index = is_ATTRIB_ADESK_COL(attribute);
  // The colour kinds add up like bits, as 3 is 1 + 2 and 7 is 1 + 2 + 4, but they are compared as
  // whole values. A sum that is not listed, such as 6, matches nothing.
  switch (kind) {
    case AttribKind::kColorIndex: return index;
    case AttribKind::kTrueColor: return is_ATTRIB_ADESK_TRUECOL(attribute);
    case AttribKind::kHostColor: return index || is_ATTRIB_ADESK_TRUECOL(attribute);
    case AttribKind::kRgb: return is_ATTRIB_RGB(attribute);
    case AttribKind::kColorIndexOrRgb: return index || is_ATTRIB_RGB(attribute);
    case AttribKind::kAnyColor: return index || is_ATTRIB_RGB(attribute) || is_ATTRIB_ADESK_TRUECOL(attribute);
    case AttribKind::kMaterial: return is_ATTRIB_ADESK_MATERIAL(attribute);
    case AttribKind::kMapper: return is_ATTRIB_ADESK_MATERIALMAPPER(attribute);
  }
  return false;
}

bool entityHasAttribKind(const ENTITY* entity, AttribKind kind) {
  for (const ATTRIB* attribute = entity ? entity->attrib() : nullptr; attribute; attribute = attribute->next()) {
    if (attribMatchesKind(attribute, kind)) return true;
  }
  return false;
}

bool bodyHasAttribKind(BODY* body, AttribKind kind) {
  // A null body has no attributes and gives false before the lists are built.
  return body &&
         std::ranges::any_of(facesAndEdges(body), [&](ENTITY* entity) { return entityHasAttribKind(entity, kind); });
}

bool hasMaterialAttrib(const ENTITY* entity) { return entityHasAttribKind(entity, AttribKind::kMaterial); }
bool hasMapperAttrib(const ENTITY* entity) { return entityHasAttribKind(entity, AttribKind::kMapper); }

Mvad::ErrorStatus getEntityColor(const ENTITY* entity, MvCmColor& color) {
  // The true colour is asked for first because an entity coloured by attachColor has both, and the
  // index alone may stand for a coarser colour. When neither is found, the caller's colour stays
  // untouched.
  if (uint32_t value = 0; getEntityTrueColor(entity, value)) {
    color.setColor(value);
  } else if (uint16_t index = 0; getEntityColorIndex(entity, index)) {
    color.setColorIndex(index);
  } else {
    return Mvad::eNotApplicable;
  }
  return Mvad::eOk;
}

bool getEntityColorIndex(const ENTITY* entity, uint16_t& index) {
  const auto* attribute = findAttrib<ATTRIB_ADESK_COL>(entity);
  // The attribute keeps 32 bits and the caller gets the lower 16. Without an attribute the index
  // is not written.
  if (attribute) index = static_cast<uint16_t>(attribute->colorIndex());
  return attribute != nullptr;
}

bool getEntityTrueColor(const ENTITY* entity, uint32_t& value) {
  const auto* attribute = findAttrib<ATTRIB_ADESK_TRUECOL>(entity);
  if (attribute) value = attribute->trueColor();
  return attribute != nullptr;
}

Mvad::ErrorStatus getEntityColorValue(const ENTITY* entity, uint32_t& value) {
  MvCmColor color;
  const Mvad::ErrorStatus status = getEntityColor(entity, color);
  // Goes by way of MvCmColor, so an entity with only an index also yields a full colour word.
  if (status == Mvad::eOk) value = color.entityColor().color();
  return status;
}

Mvad::ErrorStatus getEntityMaterial(const ENTITY* entity, uint64_t& handle) {
  const auto* attribute = findAttrib<ATTRIB_ADESK_MATERIAL>(entity);
  if (!attribute) return Mvad::eNotApplicable;
  handle = attribute->handle();
  return Mvad::eOk;
}

Mvad::ErrorStatus getEntityMapper(const ENTITY* entity, MvGiMapper& mapper) {
  const auto* attribute = findAttrib<ATTRIB_ADESK_MATERIALMAPPER>(entity);
  if (!attribute) return Mvad::eNotApplicable;
  // The attribute holds plain integers, which are cast back to the mapper's enumerations without a
  // range check.
  mapper.setProjection(static_cast<MvGiMapper::Projection>(attribute->projection()));
  mapper.setUTiling(static_cast<MvGiMapper::Tiling>(attribute->tiling()));
  mapper.setVTiling(mapper.uTiling());
  mapper.setAutoTransform(static_cast<MvGiMapper::AutoTransform>(attribute->autoTransform()));
  mapper.setTransform(attribute->transform());
  return Mvad::eOk;
}

void removeAttribKind(ENTITY* entity, AttribKind kind) {
  for (ATTRIB* next = entity ? entity->attrib() : nullptr; next;) {
    // Steps on before the attribute is deleted, as its next pointer cannot be read afterwards.
    ATTRIB* attribute = std::exchange(next, next->next());
    if (!attribMatchesKind(attribute, kind)) continue;
    // Taken out of the owner's list first, so that the entity is not left pointing to a deleted
    // attribute.
    attribute->unhook();
    api_del_entity(attribute);
  }
}

Mvad::ErrorStatus removeAttribKindFromBody(BODY* body, AttribKind kind) {
  if (!body) return Mvad::eInvalidInput;
  for (ENTITY* entity : facesAndEdges(body)) removeAttribKind(entity, kind);
  return Mvad::eOk;
}

Mvad::ErrorStatus setEntityColor(ENTITY* entity, const MvCmColor& color) {
  // The kernel's own colour goes as well, so no older RGB value can contradict the new one.
  removeAttribKind(entity, AttribKind::kAnyColor);
  attachColor(entity, color);
  return Mvad::eOk;
}

Mvad::ErrorStatus setEntityMaterial(ENTITY* entity, uint64_t handle) {
  removeAttribKind(entity, AttribKind::kMaterial);
  new ATTRIB_ADESK_MATERIAL(entity, handle);
  return Mvad::eOk;
}

Mvad::ErrorStatus setEntityMapper(ENTITY* entity, const MvGiMapper& mapper) {
  removeAttribKind(entity, AttribKind::kMapper);
  attachMapper(entity, mapper);
  return Mvad::eOk;
}

Mvad::ErrorStatus setColorWhereUnset(BODY* body, const MvCmColor& color) {
  for (ENTITY* entity : facesAndEdges(body)) {
    // Only the host's colours count as set. A face that carries just the kernel's RGB attribute
    // gets the new colour beside it and keeps the RGB.
    if (!entityHasAttribKind(entity, AttribKind::kHostColor)) attachColor(entity, color);
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus setMaterialOnFaces(BODY* body, uint64_t handle) {
  // Only faces are visited, so edges get no material. The test for an existing one also keeps a
  // face from having two.
  for (FACE* face : entities_of<FACE>(body)) {
    if (!hasMaterialAttrib(face)) new ATTRIB_ADESK_MATERIAL(face, handle);
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus setMapperOnFaces(BODY* body, const MvGiMapper& mapper) {
  for (FACE* face : entities_of<FACE>(body)) {
    if (!hasMapperAttrib(face)) attachMapper(face, mapper);
  }
  return Mvad::eOk;
}
