#pragma once

#include "mv/db/entity.h"

class BODY;

// Carries the entity along the direction, either way, and appends the points or curves in which it meets the body.
// eInvalidInput for a solid; eModelingFailure when a point, curve or surface passes the body by.
Mvad::ErrorStatus intersectWithEntity(BODY* body, const MvDbEntity* entity, const MvGeVector3d& direction,
                                      MvDbEntityArray& entities);
