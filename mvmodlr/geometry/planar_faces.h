#pragma once

#include "kernel/topology.h"
#include "runtime/owned.h"

// Gives every hole of a planar sheet a face of its own, right after the face that it was a hole in.
void splitInnerLoopsIntoFaces(BODY* sheet);

// The one face without holes that the edges bound; null when they bound none, or more.
Owned<BODY> coverPlanarEdgesToFace(OwnedEntityList edges);
