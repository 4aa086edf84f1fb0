#pragma once

#include "mv/rx/status.h"

class BODY;
class MvDbEntity;

// Splits the body's faces and edges where the entity meets them, and marks the new edges so that they are never merged
// away. eInvalidInput for an entity without a shape, eModelingFailure when no part of it leaves a mark.
Mvad::ErrorStatus imprintOnBody(const MvDbEntity& entity, BODY* body);
