#pragma once

// NURBS surfaces between the kernel and the host, in the body's own space.

#include "kernel/topology.h"
#include "mv/db/nurb_surface_data.h"
#include "mv/ge/nurb_surface.h"
#include "runtime/owned.h"

// Both answer null for data that the kernel refuses.
bs3_surface bs3SurfaceFromNurbData(const MvNurbSurfaceData& data);
Owned<FACE> faceFromNurbData(const MvNurbSurfaceData& data);

// A surface that is not rational only resizes the weights, with zeros.
void bs3SurfaceToNurbArrays(const bs3_surface& source, MvNurbSurfaceData& data);
// Exactly the face's surface, over at least the face's box.
bool faceSurfaceToNurbArrays(const FACE* face, MvNurbSurfaceData& data);

// The same shape, with about the same parameters. It has an analytic surface's own normal, and du x dv for a spline.
// False leaves `nurb` as it was.
bool faceSurfaceToNurbSurface(const FACE* face, MvGeNurbSurface& nurb);

// Bodies of one face; null on failure.
Owned<BODY> sheetFromBs3Surface(const bs3_surface& source);
Owned<BODY> sheetFromFace(FACE* face);
