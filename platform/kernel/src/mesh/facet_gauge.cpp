#include "mesh/facet_gauge.h"

#include <algorithm>
#include <cmath>

#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>

#include "kernel/math.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Open CASCADE's search for the triangle round a new point grows faster than the mesh. So its mesher is given no finer
// tolerances than the usual ones, and the mesh is brought to the true ones afterwards at a cost in step with its size.
MeshTolerances mesherTolerances(const TopoDS_Shape& shape, const MeshTolerances& wanted) {
  constexpr double kUsualDegrees = 15;
  MeshTolerances usual(shape, kUsualDegrees, 0);
  usual.angle = std::max(usual.angle, wanted.angle);
  usual.distance = std::max(usual.distance, wanted.distance);
  return usual;
}

uint32_t gridLines(uint32_t least, uint32_t most) { return std::min(least, most > 0 ? most : 512); }

// Open CASCADE names the parameters of these surfaces the other way round.
bool hasSwappedParameters(GeomAbs_SurfaceType type) {
  return type != GeomAbs_Plane && type != GeomAbs_BSplineSurface && type != GeomAbs_BezierSurface;
}

// A pole takes its free parameter from the other end of the side, so that the side runs straight to it.
gp_XY uvFacing(const FacetNode& node, const FacetNode& other) {
  gp_XY uv = node.uv;
  if (node.freeAxis) uv.SetCoord(node.freeAxis, other.uv.Coord(node.freeAxis));
  return uv;
}

double angleBetween(const gp_XYZ& a, const gp_XYZ& b) { return std::atan2(a.CrossMagnitude(b), a.Dot(b)); }

}  // namespace

bool hasApex(const TopoDS_Face& face) {
  constexpr double kStep = 1e-4;
  constexpr double kTurn = 1e-3;
  const BRepAdaptor_Surface surface(face, false);
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const gp_XY middle((u0 + u1) / 2, (v0 + v1) / 2);
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (!BRep_Tool::Degenerated(edge)) continue;
    gp_Pnt2d from, to;
    BRep_Tool::UVPoints(edge, face, from, to);
    std::vector<gp_XYZ> normals;
    for (const double share : {0.0, 1.0 / 3, 2.0 / 3}) {
      const gp_XY onPole = from.XY() + (to.XY() - from.XY()) * share;
      const gp_XY beside = onPole + (middle - onPole) * kStep;
      gp_Pnt point;
      gp_Vec du, dv;
      surface.D1(beside.X(), beside.Y(), point, du, dv);
      const gp_XYZ normal = du.XYZ().Crossed(dv.XYZ());
      if (normal.Modulus() > gp::Resolution()) normals.push_back(normal);
    }
    for (const gp_XYZ& normal : normals) {
      if (angleBetween(normal, normals.front()) > kTurn) return true;
    }
  }
  return false;
}

FacetLimits::FacetLimits(const TopoDS_Shape& shape, const REFINEMENT& refinement, double scaling)
    : tolerances(shape, refinement.get_normal_tol(), refinement.get_surface_tol() / scaling),
      mesher(mesherTolerances(shape, tolerances)),
      length(refinement.get_max_edge_length() > 0 ? refinement.get_max_edge_length() / scaling : SPA_INFINITY),
      uGridLines(gridLines(refinement.get_min_u_grid_lines(), refinement.get_max_grid_lines())),
      vGridLines(gridLines(refinement.get_min_v_grid_lines(), refinement.get_max_grid_lines())) {}

FacetGauge::FacetGauge(const TopoDS_Face& face, const FacetLimits& limits)
    : surface_(face, false),
      limits_(limits),
      planar_(surface_.GetType() == GeomAbs_Plane),
      mayHaveCreases_(surface_.UContinuity() < GeomAbs_C1 || surface_.VContinuity() < GeomAbs_C1) {
  if (limits.uGridLines > 0 || limits.vGridLines > 0) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const bool swapped = hasSwappedParameters(surface_.GetType());
    gridDensity_ = {(swapped ? limits.vGridLines : limits.uGridLines) / (u1 - u0),
                    (swapped ? limits.uGridLines : limits.vGridLines) / (v1 - v0)};
  }
  for (TopExp_Explorer edges(face, TopAbs_EDGE); !planar_ && edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (!BRep_Tool::Degenerated(edge)) continue;
    gp_Pnt2d from, to;
    BRep_Tool::UVPoints(edge, face, from, to);
    const bool alongU = std::abs(to.X() - from.X()) > std::abs(to.Y() - from.Y());
    poles_.push_back({BRep_Tool::Pnt(TopExp::FirstVertex(edge)), alongU ? 1 : 2});
  }
}

bool FacetGauge::isLenient() const { return planar_ && std::isinf(limits_.length) && gridDensity_.Modulus() == 0; }

gp_XYZ FacetGauge::normalAt(const gp_XY& uv, gp_Pnt& point) const {
  gp_Vec du, dv;
  surface_.D1(uv.X(), uv.Y(), point, du, dv);
  const gp_XYZ normal = du.XYZ().Crossed(dv.XYZ());
  return normal.Modulus() > gp::Resolution() ? normal.Normalized() : gp_XYZ();
}

FacetNode FacetGauge::nodeAt(const gp_XY& uv, std::optional<gp_Pnt> point) const {
  FacetNode node{.uv = uv};
  node.normal = normalAt(uv, node.point);
  if (!point) return node;
  node.point = *point;
  for (const Pole& pole : poles_) {
    if (pole.point.IsEqual(*point, Precision::Confusion())) node = {pole.point, uv, {}, pole.freeAxis};
  }
  return node;
}

FacetNode FacetGauge::between(const FacetNode& a, const FacetNode& b) const {
  return nodeAt((uvFacing(a, b) + uvFacing(b, a)) / 2);
}

gp_XYZ FacetGauge::normalTowards(const FacetNode& node, const FacetNode& other) const {
  constexpr double kStep = 1e-6;
  gp_Pnt beside;
  return normalAt(uvFacing(node, other) * (1 - kStep) + uvFacing(other, node) * kStep, beside);
}

double FacetGauge::excess(const FacetNode& a, const FacetNode& b) const {
  const gp_XY step = uvFacing(a, b) - uvFacing(b, a);
  const double grid = std::max(std::abs(step.X()) * gridDensity_.X(), std::abs(step.Y()) * gridDensity_.Y());
  if (planar_) return std::max(a.point.Distance(b.point) / limits_.length, grid);
  // Through its middle, since a side that reaches far round a closed face has a short chord.
  const FacetNode middle = between(a, b);
  const double length = a.point.Distance(middle.point) + middle.point.Distance(b.point);
  return std::max({length / limits_.length, grid, curvatureExcess(a, b, middle, length)});
}

// Chords along a thin bent tube can keep the angle and yet cut right through it, so its thickness bounds the sag too.
double FacetGauge::allowedSag(const gp_XY& uv) const {
  const auto& [angle, distance] = limits_.tolerances;
  const GeomAbs_SurfaceType type = surface_.GetType();
  if (type == GeomAbs_Cylinder || type == GeomAbs_Cone || type == GeomAbs_Sphere) return distance;
  if (type == GeomAbs_Torus) return std::min(distance, angle * surface_.Torus().MinorRadius());
  BRepLProp_SLProps local(surface_, uv.X(), uv.Y(), 2, Precision::Confusion());
  if (!local.IsCurvatureDefined()) return distance;
  return std::min(distance, angle / std::max(std::abs(local.MinCurvature()), std::abs(local.MaxCurvature())));
}

double FacetGauge::curvatureExcess(const FacetNode& a, const FacetNode& b, const FacetNode& middle,
                                   double length) const {
  // The middle of a facet on a sphere lies this much further from it than the middles of its sides.
  constexpr double kCentreFactor = 4.0 / 3;
  // Across a crease no side is short enough for the angle, so the very short ones are let off.
  constexpr double kShortSide = 1e-2;
  constexpr double kSharpestBend = 0.4;

  if (length < kShortSide * limits_.tolerances.distance) return 0;

  const gp_XYZ atA = a.freeAxis || mayHaveCreases_ ? normalTowards(a, b) : a.normal;
  const gp_XYZ atB = b.freeAxis || mayHaveCreases_ ? normalTowards(b, a) : b.normal;
  // Taken in two halves, the angle goes on growing with a side that reaches more than half-way round.
  const double angle = angleBetween(atA, middle.normal) + angleBetween(middle.normal, atB);
  const double sag = std::abs((middle.point.XYZ() - (a.point.XYZ() + b.point.XYZ()) / 2).Dot(middle.normal));
  // On the crest of a ring a side can go right round without any change of the normal, so its own bend counts too.
  const double bend = angleBetween(middle.point.XYZ() - a.point.XYZ(), b.point.XYZ() - middle.point.XYZ());
  // The sag grows with the square of the side.
  return std::max(
      {angle / limits_.tolerances.angle, bend / kSharpestBend, std::sqrt(kCentreFactor * sag / allowedSag(middle.uv))});
}

}  // namespace kernel
