#pragma once

// The colours, materials and material mappers that faces and edges carry as attributes.

#include <cstdint>

#include "mv/rx/status.h"

class ATTRIB;
class BODY;
class ENTITY;
class MvCmColor;
class MvGiMapper;

// Selects attributes. Any other value selects none.
enum class AttribKind : int32_t {
  kColorIndex = 1,
  kTrueColor = 2,
  kHostColor = 3,  // a colour index or a true colour
  kRgb = 4,        // the kernel's own colour attribute
  kColorIndexOrRgb = 5,
  kAnyColor = 7,
  kMaterial = 256,
  kMapper = 512,
};

bool attribMatchesKind(const ATTRIB* attribute, AttribKind kind);
bool entityHasAttribKind(const ENTITY* entity, AttribKind kind);
// Whether any face or edge has one.
bool bodyHasAttribKind(BODY* body, AttribKind kind);
bool hasMaterialAttrib(const ENTITY* entity);
bool hasMapperAttrib(const ENTITY* entity);

// These answer eNotApplicable, or false, when the entity has no such attribute. A true colour wins over an index.
Mvad::ErrorStatus getEntityColor(const ENTITY* entity, MvCmColor& color);
bool getEntityColorIndex(const ENTITY* entity, uint16_t& index);
bool getEntityTrueColor(const ENTITY* entity, uint32_t& value);
Mvad::ErrorStatus getEntityColorValue(const ENTITY* entity, uint32_t& value);
Mvad::ErrorStatus getEntityMaterial(const ENTITY* entity, uint64_t& handle);
Mvad::ErrorStatus getEntityMapper(const ENTITY* entity, MvGiMapper& mapper);

void removeAttribKind(ENTITY* entity, AttribKind kind);
// From every face and edge.
Mvad::ErrorStatus removeAttribKindFromBody(BODY* body, AttribKind kind);

// These replace what the entity had. A mapper keeps its u tiling, which then serves both directions.
Mvad::ErrorStatus setEntityColor(ENTITY* entity, const MvCmColor& color);
Mvad::ErrorStatus setEntityMaterial(ENTITY* entity, uint64_t handle);
Mvad::ErrorStatus setEntityMapper(ENTITY* entity, const MvGiMapper& mapper);

// These leave alone what has one already. The colour goes on faces and edges.
Mvad::ErrorStatus setColorWhereUnset(BODY* body, const MvCmColor& color);
Mvad::ErrorStatus setMaterialOnFaces(BODY* body, uint64_t handle);
Mvad::ErrorStatus setMapperOnFaces(BODY* body, const MvGiMapper& mapper);
