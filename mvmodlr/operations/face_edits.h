#pragma once

// Edits that take the faces of a body one after another. The first failure ends them, and the faces before it stay
// as they have been made.

#include <span>

#include "kernel/topology.h"
#include "mv/ge/point3d.h"
#include "mv/ge/vector3d.h"

// A positive angle takes material away on the side of the base point that the draft vector points to.
bool taperBodyFaces(BODY* body, std::span<FACE* const> faces, const MvGePoint3d& basePoint,
                    const MvGeVector3d& draftVector, double draftAngle);

// The edges of the faces lose their colours, unless the removal fails.
bool removeBodyFaces(BODY* body, std::span<FACE* const> faces);
