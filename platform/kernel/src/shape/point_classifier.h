#pragma once

#include <memory>
#include <optional>

#include <BRepClass3d_SolidClassifier.hxx>
#include <TopoDS_Shape.hxx>

namespace kernel {

// Where points lie with respect to a solid, to within a tolerance. Open CASCADE's classifier projects every point onto
// every face, which on a spline of many patches costs a tenth of a second a point; a solid with such faces is
// classified by the first face that rays from the point meet.
class PointClassifier {
 public:
  PointClassifier(const TopoDS_Shape& solid, double tolerance);
  ~PointClassifier();

  // IN or OUT; ON within the tolerance of a face, and UNKNOWN where the rays do not tell clearly.
  TopAbs_State stateOf(const gp_Pnt& point);

 private:
  class Rays;

  std::optional<BRepClass3d_SolidClassifier> exact_;
  std::unique_ptr<Rays> rays_;
  double tolerance_;
};

// Whether Open CASCADE's classifier is quick on every face of the shape: planes, quadrics, small splines and surfaces
// of revolution or extrusion of conics.
bool isQuickToClassify(const TopoDS_Shape& shape);

}  // namespace kernel
