#pragma once

#include "kernel/topology.h"

// The point of the face, its boundary included, that is nearest to the given one. Both are in the world.
outcome api_find_cls_ptto_face(const SPAposition& point, FACE* face, SPAposition& closest);
