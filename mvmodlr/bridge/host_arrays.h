#pragma once

#include "mv/db/entity.h"
#include "mv/db/subent.h"

class BODY;
class ENTITY_LIST;

// Adds the faces at the ids' positions, whatever type the ids name. A body without faces answers eInvalidInput; a
// position that has no face answers eModelingFailure, and the faces before it stay in the list.
Mvad::ErrorStatus facesFromSubentIds(const MvDbSubentIdArray& ids, BODY* body, ENTITY_LIST& faces);

// Moves the entities to the end of the destination.
void appendEntityArray(MvDbEntityArray& source, MvDbEntityArray& destination);
