#pragma once

#include "mv/ge/arrays.h"

class FACE;

// Appends each point where the face's isolines cross, once, with the outward direction there. They are in the body's
// own space. Always true.
bool faceIsolineSamplePoints(FACE* face, int nu, int nv, MvGePoint3dArray& points, MvGeVector3dArray& normals);
