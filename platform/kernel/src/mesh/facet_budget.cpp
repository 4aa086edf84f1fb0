#include "mesh/facet_budget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>

#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// The side of an equilateral facet that keeps the limits where the face bends by `bend`.
double sideFor(const FacetLimits& limits, double bend) {
  if (bend == 0) return limits.length;
  const auto& [angle, distance] = limits.tolerances;
  // A chord of length s on a circle of radius r sags by s^2 / 8r.
  return std::min({limits.length, angle / bend, std::sqrt(8 * distance / bend)});
}

// Facets for each unit of area, from samples in the middles of a grid's cells, clear of the poles and apices on the
// face's sides. Each sample stands for the area of its cell, scaled to the face's trimmed area.
double facetsOf(const TopoDS_Face& face, const FacetLimits& limits) {
  constexpr int kSteps = 4;
  constexpr double kFacetsOfAnEquilateralSide = 4 / std::numbers::sqrt3;  // for a unit area
  GProp_GProps trimmed;
  BRepGProp::SurfaceProperties(face, trimmed);
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() == GeomAbs_Plane) {
    return std::isinf(limits.length) ? 0 : kFacetsOfAnEquilateralSide * trimmed.Mass() / std::pow(limits.length, 2);
  }
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  double area = 0, facets = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double u = std::lerp(u0, u1, (i + 0.5) / kSteps), v = std::lerp(v0, v1, (j + 0.5) / kSteps);
      BRepLProp_SLProps local(surface, u, v, 2, Precision::Confusion());
      const double cell = local.D1U().Crossed(local.D1V()).Magnitude() * (u1 - u0) * (v1 - v0) / (kSteps * kSteps);
      const double bend =
          local.IsCurvatureDefined() ? std::max(std::abs(local.MinCurvature()), std::abs(local.MaxCurvature())) : 0;
      const double side = sideFor(limits, bend);
      area += cell;
      if (!std::isinf(side)) facets += kFacetsOfAnEquilateralSide * cell / (side * side);
    }
  }
  return area > 0 ? facets * trimmed.Mass() / area : 0;
}

}  // namespace

bool isAffordable(const TopoDS_Shape& shape, const FacetLimits& limits) {
  const bool isUsual = limits.tolerances.angle >= limits.mesher.angle &&
                       limits.tolerances.distance >= limits.mesher.distance && std::isinf(limits.length) &&
                       limits.uGridLines == 0 && limits.vGridLines == 0;
  return isUsual || expectedFacets(shape, limits) <= kMostFacets;
}

double expectedFacets(const TopoDS_Shape& shape, const FacetLimits& limits) {
  constexpr double kHalvingShare = 2;
  constexpr double kApexCost = 8;
  double facets = 0;
  for (const TopoDS_Face& face : facesOf(shape)) {
    const double faceFacets = kHalvingShare * facetsOf(face, limits) + 2.0 * limits.uGridLines * limits.vGridLines;
    // Open CASCADE's mesher meshes such a face finely itself, in time that grows faster than the mesh.
    facets += hasApex(face) ? kApexCost * faceFacets : faceFacets;
  }
  return facets;
}

}  // namespace kernel
