#pragma once

#include "edit/face_change.h"

// Fillets as they are found in a finished body: cylinders and tori that touch a face along either side, and the
// spheres at their corners.
namespace kernel::edit {

bool isFillet(const FACE* face);

// Adds a change for each fillet that must move to go on touching changed faces, if it can and stay analytic.
void addFollowingFillets(const BODY* body, FaceChanges& changes, double size);

}  // namespace kernel::edit
