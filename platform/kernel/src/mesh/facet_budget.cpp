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

// The sides that keep one limit fill an ellipse about the face's directions of least and most bend; these are its
// half-axes.
struct SideEllipse {
  double alongFlat;
  double alongSharp;

  double area() const { return alongFlat * alongSharp; }
};

// Where the face bends by `flat` one way and by `sharp` across it, `flat` being the smaller. A side at an angle t to
// the flatter way turns the normal by its length times the root of (flat cos t)^2 + (sharp sin t)^2, and unless the
// bends have opposite signs it sags by its length squared times flat cos^2 t + sharp sin^2 t, over 8. A side is no
// longer than the limit, nor than the face.
std::vector<SideEllipse> sideEllipses(const FacetLimits& limits, double flat, double sharp, double faceSize) {
  const auto& [angle, distance] = limits.tolerances;
  const auto over = [](double value, double bend) { return bend == 0 ? SPA_INFINITY : value / std::abs(bend); };
  const double longest = std::min(limits.length, faceSize);
  std::vector<SideEllipse> ellipses{{over(angle, flat), over(angle, sharp)}, {longest, longest}};
  if (flat * sharp >= 0) {
    ellipses.push_back({std::sqrt(over(8 * distance, flat)), std::sqrt(over(8 * distance, sharp))});
  }
  return ellipses;
}

// The largest triangle whose sides fit an ellipse is an equilateral one stretched with it. Sides that fit two ellipses
// fit one with the smaller half-axes of the two, grown by the root of 2.
double largestFacet(const std::vector<SideEllipse>& ellipses) {
  constexpr double kEquilateralShare = std::numbers::sqrt3 / 4;  // of the square on its side
  const SideEllipse& flattest = *std::ranges::min_element(ellipses, {}, &SideEllipse::alongFlat);
  const SideEllipse& sharpest = *std::ranges::min_element(ellipses, {}, &SideEllipse::alongSharp);
  const double both = (&flattest == &sharpest ? 1 : 2) * flattest.alongFlat * sharpest.alongSharp;
  return kEquilateralShare * std::min({both, flattest.area(), sharpest.area()});
}

// Of the face, from samples in the middles of a grid's cells, clear of the poles and apices on the face's sides. Each
// sample stands for the area of its cell, scaled to the face's trimmed area.
double fewestFacetsOf(const TopoDS_Face& face, const FacetLimits& limits) {
  constexpr int kSteps = 4;
  GProp_GProps trimmed;
  BRepGProp::SurfaceProperties(face, trimmed);
  const double faceSize = roughBoxOf(face).diagonal();
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() == GeomAbs_Plane) return trimmed.Mass() / largestFacet(sideEllipses(limits, 0, 0, faceSize));
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  double area = 0, facets = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double u = std::lerp(u0, u1, (i + 0.5) / kSteps), v = std::lerp(v0, v1, (j + 0.5) / kSteps);
      BRepLProp_SLProps local(surface, u, v, 2, Precision::Confusion());
      const double cell = local.D1U().Crossed(local.D1V()).Magnitude() * (u1 - u0) * (v1 - v0) / (kSteps * kSteps);
      const bool bends = local.IsCurvatureDefined();
      const double one = bends ? local.MinCurvature() : 0, other = bends ? local.MaxCurvature() : 0;
      const bool oneIsFlatter = std::abs(one) <= std::abs(other);
      area += cell;
      facets +=
          cell / largestFacet(sideEllipses(limits, oneIsFlatter ? one : other, oneIsFlatter ? other : one, faceSize));
    }
  }
  return area > 0 ? facets * trimmed.Mass() / area : 0;
}

// The radius of the face's rim farthest from its apex: that of the far end of a cone, otherwise half the face's size.
double widestRim(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() != GeomAbs_Cone) return roughBoxOf(face).diagonal() / 2;
  const gp_Cone cone = surface.Cone();
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const auto radiusAt = [&](double v) { return std::abs(cone.RefRadius() + v * std::sin(cone.SemiAngle())); };
  return std::max(radiusAt(v0), radiusAt(v1));
}

// On a face with an apex Open CASCADE's mesher makes the facets itself, to the angle: two in each cell of a grid that
// is as fine all over as the angle asks for round its widest rim. That takes time that grows faster than the mesh, so
// each counts as eight.
double apexFacetsOf(const TopoDS_Face& face, const FacetLimits& limits) {
  constexpr double kApexCost = 8;
  GProp_GProps trimmed;
  BRepGProp::SurfaceProperties(face, trimmed);
  const double cell = widestRim(face) * limits.tolerances.angle;
  return kApexCost * 4 * trimmed.Mass() / (cell * cell);
}

}  // namespace

bool isUsual(const FacetLimits& limits) {
  return limits.tolerances.angle >= limits.mesher.angle && limits.tolerances.distance >= limits.mesher.distance &&
         std::isinf(limits.length) && limits.uGridLines == 0 && limits.vGridLines == 0;
}

double fewestFacets(const TopoDS_Shape& shape, const FacetLimits& limits) {
  double facets = 0;
  for (const TopoDS_Face& face : facesOf(shape)) {
    facets += hasApex(face) ? apexFacetsOf(face, limits) : fewestFacetsOf(face, limits);
  }
  return facets;
}

}  // namespace kernel
