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

// Samples in the middles of a grid's cells, clear of the poles and apices on the face's sides.
double sharpestBendInside(const TopoDS_Face& face) {
  constexpr int kSteps = 4;
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() == GeomAbs_Plane) return 0;
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  double sharpest = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double u = std::lerp(u0, u1, (i + 0.5) / kSteps), v = std::lerp(v0, v1, (j + 0.5) / kSteps);
      BRepLProp_SLProps local(surface, u, v, 2, Precision::Confusion());
      if (!local.IsCurvatureDefined()) continue;
      sharpest = std::max({sharpest, std::abs(local.MinCurvature()), std::abs(local.MaxCurvature())});
    }
  }
  return sharpest;
}

// The side of an equilateral facet that keeps the limits where the face bends by `bend`.
double sideFor(const FacetLimits& limits, double bend) {
  if (bend == 0) return limits.length;
  const auto& [angle, distance] = limits.tolerances;
  // A chord of length s on a circle of radius r sags by s^2 / 8r.
  return std::min({limits.length, angle / bend, std::sqrt(8 * distance / bend)});
}

}  // namespace

bool isAffordable(const TopoDS_Shape& shape, const FacetLimits& limits) {
  const bool isUsual = limits.tolerances.angle >= limits.mesher.angle &&
                       limits.tolerances.distance >= limits.mesher.distance && std::isinf(limits.length) &&
                       limits.uGridLines == 0 && limits.vGridLines == 0;
  return isUsual || expectedFacets(shape, limits) <= kMostFacets;
}

double expectedFacets(const TopoDS_Shape& shape, const FacetLimits& limits) {
  constexpr double kFacetsOfAnEquilateralSide = 4 / std::numbers::sqrt3;  // for a unit area
  constexpr double kHalvingShare = 2;
  double facets = 0;
  for (const TopoDS_Face& face : facesOf(shape)) {
    GProp_GProps area;
    BRepGProp::SurfaceProperties(face, area);
    const double side = sideFor(limits, sharpestBendInside(face));
    if (!std::isinf(side)) facets += kHalvingShare * kFacetsOfAnEquilateralSide * area.Mass() / (side * side);
    facets += 2.0 * limits.uGridLines * limits.vGridLines;
  }
  return facets;
}

}  // namespace kernel
