#pragma once

// Curves drawn as exactly as a geometry can take them.

class MvGeCurve3d;
class MvGeEllipArc3d;
class MvGeNurbCurve3d;
class MvGiGeometry;

// A polyline within the deviation; 0 leaves that to the curve.
void mvgiDrawSampled(MvGiGeometry& geometry, const MvGeCurve3d& curve, double deviation);

// Through `ellipArc` where the geometry has it, else through `ellipticalArc`.
void mvgiDrawEllipArc(MvGiGeometry& geometry, const MvGeEllipArc3d& arc);

// Through `nurbs` where the geometry has it, else as a polyline.
struct DbNurbsUtils {
  static void nurbsCurveGiWorld(MvGiGeometry& geometry, const MvGeNurbCurve3d& curve);
  static void nurbsCurveGiViewport(MvGiGeometry& geometry, const MvGeNurbCurve3d& curve);
};
