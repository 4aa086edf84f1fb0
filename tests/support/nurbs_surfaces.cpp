/*
 * Writes out the data of two exactly known surfaces, and carries such data into geometries and
 * back. In both surfaces the control points are listed with v running fastest, which the order of
 * the loops and lists must keep.
 */
#include "support/nurbs_surfaces.h"

#include <array>
#include <cmath>

#include "mv/rx/error.h"

namespace {}  // namespace

MvNurbSurfaceData bicubicPatch(double height) {
  // The Bézier coefficients of u^2 and v^3 in degree 3. Even steps of i and j give 3u and 3v. With
  // height 6, point (2, 3) gets z = 6 * 1/3 * 1 = 2.
  constexpr std::array kSquare{0.0, 0.0, 1.0 / 3, 1.0}, kCube{0.0, 0.0, 0.0, 1.0};
  MvNurbSurfaceData data{3, 3, false, 4, 4};
  data.uKnots = data.vKnots = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) data.controlPoints.append({double(i), double(j), height * kSquare[i] * kCube[j]});
  }
  return data;
}

MvNurbSurfaceData quarterCylinder(double radius, double height) {
  // The cosine of 45 degrees, as the weight of the middle pair of points, makes the quadratic an
  // exact quarter circle. With weight 1 it would be a parabola.
  const double r = radius, h = height, w = std::sqrt(0.5);
  MvNurbSurfaceData data{2, 1, true, 3, 2};
  data.controlPoints = {{r, 0, 0}, {r, 0, h}, {r, r, 0}, {r, r, h}, {0, r, 0}, {0, r, h}};
  data.weights = {1, 1, w, w, 1, 1};
  data.uKnots = {0, 0, 0, 1, 1, 1};
  data.vKnots = {0, 0, 1, 1};
  return data;
}

Geometry newNurbSurface(const MvNurbSurfaceData& data) {
  Geometry geometry = emptyGeometry();
  throwOnFailure(geometry->createNurbSurface(data));
  return geometry;
}

MvNurbSurfaceData nurbDataOf(const Geometry& geometry) {
  MvNurbSurfaceData data;
  throwOnFailure(geometry->getNurbSurfaceData(data));
  return data;
}

std::vector<Geometry> nurbSurfacesOf(const Geometry& geometry) {
  MvArray<MvDbNurbSurfacePtr> surfaces;
  throwOnFailure(geometry->convertToNurbSurfaces(surfaces));
  std::vector<Geometry> geometries;
  for (const MvDbNurbSurfacePtr& surface : surfaces) geometries.push_back(geometryOf(surface));
  return geometries;
}
