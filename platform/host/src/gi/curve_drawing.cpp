#include "mv/gi/curve_drawing.h"

#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"
#include "mv/gi/wrappers.h"

namespace {

template <class Geometry>
void drawNurbs(MvGiGeometry& geometry, const MvGeNurbCurve3d& curve) {
  if (auto* exact = MvGiGeometryEx<Geometry>::cast(&geometry)) {
    exact->nurbs(curve);
  } else {
    mvgiDrawSampled(geometry, curve, 0);
  }
}

}  // namespace

void mvgiDrawSampled(MvGiGeometry& geometry, const MvGeCurve3d& curve, double deviation) {
  MvGePoint3dArray points;
  curve.getSamplePoints(curve.startParam(), curve.endParam(), deviation, points);
  geometry.polyline(points);
}

void mvgiDrawEllipArc(MvGiGeometry& geometry, const MvGeEllipArc3d& arc) {
  if (auto* world = MvGiGeometryEx<MvGiWorldGeometry>::cast(&geometry)) {
    world->ellipArc(arc);
  } else if (auto* viewport = MvGiGeometryEx<MvGiViewportGeometry>::cast(&geometry)) {
    viewport->ellipArc(arc);
  } else {
    const MvGeVector3d normal = arc.normal();
    geometry.ellipticalArc(arc.center(), normal, arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng(),
                           normal.perpVector().angleTo(arc.majorAxis(), normal));
  }
}

void DbNurbsUtils::nurbsCurveGiWorld(MvGiGeometry& geometry, const MvGeNurbCurve3d& curve) {
  drawNurbs<MvGiWorldGeometry>(geometry, curve);
}

void DbNurbsUtils::nurbsCurveGiViewport(MvGiGeometry& geometry, const MvGeNurbCurve3d& curve) {
  drawNurbs<MvGiViewportGeometry>(geometry, curve);
}

void TzGiWrapperWorldGeometry::nurbs(const MvGeNurbCurve3d& curve) {
  DbNurbsUtils::nurbsCurveGiWorld(geometry_, curve);
}

void TzGiWrapperWorldGeometry::ellipArc(const MvGeEllipArc3d& arc) { mvgiDrawEllipArc(geometry_, arc); }
