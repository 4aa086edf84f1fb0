#pragma once

#include "kernel/topology.h"

// A new wire body, in world coordinates, along which a plane cuts the body; null when they meet in no edge. Of a solid
// it is the outline of the area that lies in the plane, so covering it gives the section. A solid that only rests on
// the plane gives the lines of contact, unless they close and would pass for such an outline.
outcome api_planar_slice(BODY* body, const SPAposition& point, const SPAunit_vector& normal, BODY*& slice);
