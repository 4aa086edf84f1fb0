#pragma once

// NURBS surfaces whose shape is known in closed form. Their parameters run from 0 to 1.

#include <vector>

#include "mv/db/nurb_surface_data.h"
#include "support/solids.h"

// One bicubic span of (3u, 3v, height u^2 v^3).
MvNurbSurfaceData bicubicPatch(double height);
// About the z axis: u goes from the x axis to the y axis, and v up from z = 0.
MvNurbSurfaceData quarterCylinder(double radius, double height);

Geometry newNurbSurface(const MvNurbSurfaceData& data);
MvNurbSurfaceData nurbDataOf(const Geometry& geometry);
// The geometries of what `convertToNurbSurfaces` gives.
std::vector<Geometry> nurbSurfacesOf(const Geometry& geometry);
