#pragma once

#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <Bnd_BoundSortBox.hxx>
#include <IntCurveSurface_ThePolyhedronOfHInter.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>

namespace kernel {

// Where a ray meets a surface: the surface's parameters and the distance along the ray.
struct Hit {
  gp_Pnt2d uv;
  double distance;
};

// Where rays meet a spline surface. The face's intersector samples it as a polyhedron of at most 40 points each way,
// however many spans it has; a ray that leaves a fold of the surface between two samples then meets no facet near
// the crossing and is reported clear. A polyhedron with points in every span finds it.
class SplineHits {
 public:
  explicit SplineHits(const TopoDS_Face& face);

  // Each place where the ray meets the surface between the two distances.
  std::vector<Hit> perform(const gp_Lin& ray, double from, double to);

 private:
  Handle(BRepAdaptor_Surface) surface_;
  IntCurveSurface_ThePolyhedronOfHInter polyhedron_;
  Bnd_BoundSortBox boxes_;
};

}  // namespace kernel
