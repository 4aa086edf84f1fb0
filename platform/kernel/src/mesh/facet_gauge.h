#pragma once

#include <optional>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <gp_XY.hxx>

#include "kernel/refinement.h"
#include "shape/triangulation.h"

namespace kernel {

// A refinement in the space of a shape that is scaled by `scaling` on its way to the world.
struct FacetLimits {
  FacetLimits(const TopoDS_Shape& shape, const REFINEMENT& refinement, double scaling);

  MeshTolerances tolerances;
  MeshTolerances mesher;  // for Open CASCADE's mesher, which the edge cutter and the refiner follow
  double length;          // of a facet's side; infinite for no limit
  uint32_t uGridLines;
  uint32_t vGridLines;
};

struct FacetNode {
  gp_Pnt point;
  gp_XY uv;
  gp_XYZ normal;     // along Du x Dv
  int freeAxis = 0;  // at a pole, the parameter that does not move the point: 1 for u, 2 for v
};

// Whether the face has a pole whose normal turns with the way one comes to it. Its facets must stay as narrow there as
// Open CASCADE's mesher makes them at the angle asked for.
bool hasApex(const TopoDS_Face& face);

// Measures the sides of facets on one face against the limits.
class FacetGauge {
 public:
  FacetGauge(const TopoDS_Face& face, const FacetLimits& limits);

  // Whether any side at all will do.
  bool isLenient() const;

  FacetNode nodeAt(const gp_XY& uv, std::optional<gp_Pnt> point = {}) const;
  FacetNode between(const FacetNode& a, const FacetNode& b) const;
  // The normal just beside a node, which on a pole or a crease depends on where one goes.
  gp_XYZ normalTowards(const FacetNode& node, const FacetNode& other) const;

  // The largest ratio of a measure of the side to its limit.
  double excess(const FacetNode& a, const FacetNode& b) const;
  static bool isTooMuch(double excess) { return excess > 1 + 1e-6; }

 private:
  struct Pole {
    gp_Pnt point;
    int freeAxis;
  };

  gp_XYZ normalAt(const gp_XY& uv, gp_Pnt& point) const;
  double allowedSag(const gp_XY& uv) const;
  // Of a side whose middle and length through it are given.
  double curvatureExcess(const FacetNode& a, const FacetNode& b, const FacetNode& middle, double length) const;

  BRepAdaptor_Surface surface_;
  FacetLimits limits_;
  bool planar_;
  bool mayHaveCreases_;
  gp_XY gridDensity_;  // steps per unit of each parameter
  std::vector<Pole> poles_;
};

}  // namespace kernel
