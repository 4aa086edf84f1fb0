#pragma once

// NURBS surfaces between the kernel and the host, in the body's own space.

#include "kernel/topology.h"
#include "mv/ge/nurb_surface.h"
#include "runtime/owned.h"

struct NurbSurfaceData {
  int degreeU = 0;
  int degreeV = 0;
  bs_form formU = bs_open;  // the forms are only reported: what is made from the data is open
  bs_form formV = bs_open;
  bool rational = false;
  int numU = 0;
  int numV = 0;
  MvGePoint3dArray controlPoints;  // v varies fastest
  MvDoubleArray weights;           // likewise; without meaning unless rational
  MvGeKnotVector uKnots;
  MvGeKnotVector vKnots;
};

// Both answer null for data that the kernel refuses.
bs3_surface bs3SurfaceFromNurbData(const NurbSurfaceData& data);
Owned<FACE> faceFromNurbData(const NurbSurfaceData& data);

// A surface that is not rational only resizes the weights, with zeros.
void bs3SurfaceToNurbArrays(const bs3_surface& source, NurbSurfaceData& data);
// Exactly the face's surface, over at least the face's box.
bool faceSurfaceToNurbArrays(const FACE* face, NurbSurfaceData& data);

// The same shape, with about the same parameters. It has an analytic surface's own normal, and du x dv for a spline.
// False leaves `nurb` as it was.
bool faceSurfaceToNurbSurface(const FACE* face, MvGeNurbSurface& nurb);

// Bodies of one face; null on failure.
Owned<BODY> sheetFromBs3Surface(const bs3_surface& source);
Owned<BODY> sheetFromFace(FACE* face);
