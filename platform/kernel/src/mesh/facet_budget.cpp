#include "mesh/facet_budget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>

#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// The side of a facet that keeps the limits along a direction in which the face bends by `bend`, where chords may sag
// by `sag`. A chord of length s on a circle of radius r sags by s^2 / 8r.
double sideFor(const FacetLimits& limits, double bend, double sag) {
  if (bend == 0) return limits.length;
  return std::min({limits.length, limits.tolerances.angle / bend, std::sqrt(8 * sag / bend)});
}

// Facets for a unit of area where the face bends by `sharp` one way and by `flat` across it. A facet may be longer
// along the flatter bend, and no longer than the face; the halving stretches facets by about the square root of what
// the limits would allow, and by no more than eight. Infinite sides make no facets.
double facetsPerArea(const FacetLimits& limits, double sharp, double flat, double faceSize) {
  constexpr double kFacetsOfAnEquilateralSide = 4 / std::numbers::sqrt3;  // for a unit area
  constexpr double kMostStretch = 8;
  // Along a thin bent tube its thickness bounds the sag too, as the gauge has it.
  const double sag =
      sharp > 0 ? std::min(limits.tolerances.distance, limits.tolerances.angle / sharp) : limits.tolerances.distance;
  const double across = sideFor(limits, sharp, sag);
  if (std::isinf(across)) return 0;
  const double along = std::min(sideFor(limits, flat, sag), faceSize);
  const double stretch = std::clamp(std::sqrt(along / across), 1.0, kMostStretch);
  return kFacetsOfAnEquilateralSide / (across * across * stretch);
}

// Facets of the face, from samples in the middles of a grid's cells, clear of the poles and apices on the face's sides.
// Each sample stands for the area of its cell, scaled to the face's trimmed area.
double facetsOf(const TopoDS_Face& face, const FacetLimits& limits) {
  constexpr int kSteps = 4;
  GProp_GProps trimmed;
  BRepGProp::SurfaceProperties(face, trimmed);
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() == GeomAbs_Plane) {
    return std::isinf(limits.length) ? 0 : facetsPerArea(limits, 0, 0, SPA_INFINITY) * trimmed.Mass();
  }
  const double faceSize = roughBoxOf(face).diagonal();
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  double area = 0, facets = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double u = std::lerp(u0, u1, (i + 0.5) / kSteps), v = std::lerp(v0, v1, (j + 0.5) / kSteps);
      BRepLProp_SLProps local(surface, u, v, 2, Precision::Confusion());
      const double cell = local.D1U().Crossed(local.D1V()).Magnitude() * (u1 - u0) * (v1 - v0) / (kSteps * kSteps);
      const bool bends = local.IsCurvatureDefined();
      const double one = bends ? std::abs(local.MinCurvature()) : 0, other = bends ? std::abs(local.MaxCurvature()) : 0;
      area += cell;
      facets += cell * facetsPerArea(limits, std::max(one, other), std::min(one, other), faceSize);
    }
  }
  return area > 0 ? facets * trimmed.Mass() / area : 0;
}

// The limits with only the angle: what Open CASCADE's mesher works to on a face with an apex.
FacetLimits angleOnly(FacetLimits limits) {
  limits.tolerances.distance = limits.length = SPA_INFINITY;
  limits.uGridLines = limits.vGridLines = 0;
  return limits;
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
    facets += kHalvingShare * facetsOf(face, limits) + 2.0 * limits.uGridLines * limits.vGridLines;
    // On a face with an apex Open CASCADE's mesher makes the facets that the angle asks for itself, in time that grows
    // faster than the mesh.
    if (hasApex(face)) facets += (kApexCost - 1) * kHalvingShare * facetsOf(face, angleOnly(limits));
  }
  return facets;
}

}  // namespace kernel
