#pragma once

// Solids centred at the origin or at `centre`, with z as their axis. Sizes are full lengths. Null when the kernel
// cannot make the shape.

#include "kernel/topology.h"
#include "mv/ge/point3d.h"
#include "mv/rx/status.h"
#include "runtime/owned.h"

Owned<BODY> makeBox(double x, double y, double z);
Owned<BODY> makeBoxAt(const MvGePoint3d& centre, double x, double y, double z);
// `topRadius` is along x. Radii that differ by less than the kernel's tolerance are made equal.
Owned<BODY> makeFrustum(const MvGePoint3d& centre, double height, double xRadius, double yRadius, double topRadius);
Owned<BODY> makeCone(const MvGePoint3d& centre, double height, double radius, double topRadius);
Owned<BODY> makeSphere(const MvGePoint3d& centre, double radius);
Owned<BODY> makeTorus(const MvGePoint3d& centre, double majorRadius, double minorRadius);
// Half a box: its top slopes down from the low x side to the high one.
Owned<BODY> makeWedge(double x, double y, double z);
Owned<BODY> makePyramid(double height, double xRadius, double yRadius, int sides, double topRadius);

// The same with a status: eModelingFailure when there is no body.
Mvad::ErrorStatus createBoxBody(double x, double y, double z, Owned<BODY>& body);
Mvad::ErrorStatus createFrustumBody(double height, double xRadius, double yRadius, double topRadius, Owned<BODY>& body);
Mvad::ErrorStatus createPyramidBody(double height, double xRadius, double yRadius, double topRadius, int sides,
                                    Owned<BODY>& body);
Mvad::ErrorStatus createSphereBody(const MvGePoint3d& centre, double radius, Owned<BODY>& body);
Mvad::ErrorStatus createTorusBody(const MvGePoint3d& centre, double majorRadius, double minorRadius, Owned<BODY>& body);
Mvad::ErrorStatus createWedgeBody(double x, double y, double z, Owned<BODY>& body);
