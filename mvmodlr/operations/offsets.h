#pragma once

#include <span>

#include "geometry/measures.h"
#include "mv/rx/status.h"

class FACE;

// An offset or a thickness must exceed this.
inline constexpr double kLeastOffset = 1e-6;

// The box in which an offset of the entity may work.
inline BoxCorners offsetBox(ENTITY* entity) { return grownBox(entity, 1000); }

// Refuses an inward offset deeper than half the entity's largest extent.
Mvad::ErrorStatus checkOffsetDistance(ENTITY* entity, double distance);

bool offsetBodyInBox(BODY* body, double distance);

// Together, or failing that one by one, up to the first that fails. Failures are reported.
bool offsetFacesInBox(std::span<FACE* const> faces, double distance, const BoxCorners& box);
