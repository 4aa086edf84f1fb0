#pragma once

// NURBS curves between the kernel and the host's geometry library.

#include <memory>

#include "kernel/bs_curve.h"
#include "mv/ge/nurb_curve.h"

class EDGE;
class MvDb2dPolyline;
class MvDb3dPolyline;

// These answer the length of the curve's range of knots. A spline that is not rational gets weights of 1, except from
// bs3ToNurbCurve3d.
double setNurbCurveFromBs3(const bs3_curve& spline, MvGeNurbCurve3d& curve);
double bs3ToNurbCurve3d(const bs3_curve& spline, MvGeNurbCurve3d& curve);
double bs2ToNurbCurve2d(const bs2_curve& spline, MvGeNurbCurve2d& curve);

// Always true.
bool setNurbCurve2dFromBs2(MvGeNurbCurve2d& curve, const bs2_curve& spline);

// The edge's stretch of its intcurve, in the curve's direction. False for an edge of another kind.
bool setNurbCurve3dFromIntcurve(const EDGE* edge, MvGeNurbCurve3d& curve);

// Narrows a whole curve to the stretch between two parameters. On a closed curve they may lie in any turn and on
// either side of the seam; on an open one they may be negated. A stretch that fits nowhere leaves the curve whole.
void limitNurbCurve(MvGeNurbCurve3d& curve, double start, double end);

// False, with a null spline, for an empty curve or one that the kernel refuses.
bool nurbCurve3dToBs3(const MvGeNurbCurve3d& curve, bs3_curve& spline);

// Null unless the polyline is spline-fit.
std::unique_ptr<MvGeNurbCurve3d> polyline2dToNurbCurve(const MvDb2dPolyline* polyline);
std::unique_ptr<MvGeNurbCurve3d> polyline3dToNurbCurve(const MvDb3dPolyline* polyline);
