#pragma once

#include <BRepBuilderAPI_Copy.hxx>
#include <IMeshTools_Context.hxx>
#include <TopoDS_Shape.hxx>

namespace kernel {

// How closely chords and triangles follow the true shape.
struct MeshTolerances {
  // A refinement's values: degrees and a distance. One that is not positive asks for nothing and gets a coarse default.
  MeshTolerances(const TopoDS_Shape& shape, double normalDegrees, double surfaceDistance);

  double angle;     // between neighbouring normals, in radians
  double distance;  // from a chord or triangle to the shape
};

// Meshing writes into a shape, so it is done on a copy that shares only the geometry.
class MeshedCopy {
 public:
  // A context replaces the standard steps of the mesher.
  MeshedCopy(const TopoDS_Shape& original, const MeshTolerances& tolerances,
             const Handle(IMeshTools_Context) & context = {});

  // Its faces carry a Poly_Triangulation, unless they could not be meshed.
  const TopoDS_Shape& shape() const { return shape_; }

  // The copy of a face or edge of the original, oriented like it.
  TopoDS_Shape copyOf(const TopoDS_Shape& subShape) const;

 private:
  BRepBuilderAPI_Copy copier_;
  TopoDS_Shape shape_;
};

}  // namespace kernel
