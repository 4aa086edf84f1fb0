#pragma once

#include "mv/ge/arrays.h"
#include "mv/ge/knot_vector.h"

// A NURBS surface as it passes through MvModelerGeometry. Each direction has count + degree + 1 knots.
struct MvNurbSurfaceData {
  int degreeU = 0;
  int degreeV = 0;
  bool rational = false;
  int numU = 0;
  int numV = 0;
  MvGePoint3dArray controlPoints;  // v varies fastest
  MvDoubleArray weights;           // likewise; without meaning unless rational
  MvGeKnotVector uKnots;
  MvGeKnotVector vKnots;
  // Open (0), closed (1) or periodic (2). They are only reported: what is made from the data is open.
  int formU = 0;
  int formV = 0;
};
