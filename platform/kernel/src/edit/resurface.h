#pragma once

#include <functional>
#include <span>

#include "edit/face_change.h"

namespace kernel::edit {

// Gives faces of one body new surfaces, and moves the edges and vertices around them to where the surfaces now meet.
// Beyond parting a vertex of four faces in two it keeps the topology, so it raises where an edge would vanish. It does
// not see faces that cross: use it on a `Draft`.
void resurface(std::span<FACE* const> faces, const std::function<FaceChange(const FACE*)>& changeOf);

}  // namespace kernel::edit
