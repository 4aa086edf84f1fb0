#pragma once

// The kernel's analytic surfaces as the host's own, over the given ranges of u and v. Each keeps the parameters and
// the normal, so parameter curves hold on it.

#include <memory>

#include "kernel/surface.h"
#include "mv/ge/surface.h"

std::unique_ptr<MvGeSurface> planeToMvGePlane(const plane& source, const MvGeInterval& u, const MvGeInterval& v);
std::unique_ptr<MvGeSurface> cylinderToMvGeCylinder(const cone& source, const MvGeInterval& u, const MvGeInterval& v);
// An MvGeEllipCone unless the base is a circle.
std::unique_ptr<MvGeSurface> coneToMvGeCone(const cone& source, const MvGeInterval& u, const MvGeInterval& v);
std::unique_ptr<MvGeSurface> ellipCylinderToMvGeEllipCylinder(const cone& source, const MvGeInterval& u,
                                                              const MvGeInterval& v);
std::unique_ptr<MvGeSurface> ellipConeToMvGeEllipCone(const cone& source, const MvGeInterval& u, const MvGeInterval& v);
std::unique_ptr<MvGeSurface> sphereToMvGeSphere(const sphere& source, const MvGeInterval& u, const MvGeInterval& v);
std::unique_ptr<MvGeSurface> torusToMvGeTorus(const torus& source, const MvGeInterval& u, const MvGeInterval& v);
