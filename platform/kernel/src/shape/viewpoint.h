#pragma once

#include <HLRAlgo_Projector.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

namespace kernel {

// Where a drawing is seen from. The view plane passes through the target, square to the line of sight.
class Viewpoint {
 public:
  Viewpoint(const gp_Pnt& eye, const gp_Pnt& target, bool perspective);

  // Sees the same lines once the scene has been moved and scaled, though perhaps at other view coordinates.
  Viewpoint forSceneMovedBy(const gp_Trsf& move) const;

  const HLRAlgo_Projector& projector() const { return projector_; }
  gp_Pnt2d project(const gp_Pnt& point) const;
  gp_Dir towardEye(const gp_Pnt& point) const;

  // How far a line of sight runs from the point; without end in a parallel view.
  double distanceToEye(const gp_Pnt& point) const;

  // A perspective view has no picture of what lies beside or behind the eye.
  bool canShow(const TopoDS_Shape& shape) const;

 private:
  Viewpoint(const gp_Ax2& frame, const gp_Pnt& eye, bool perspective);

  gp_Pnt eye_;
  gp_Ax2 frame_;
  bool perspective_;
  HLRAlgo_Projector projector_;
};

}  // namespace kernel
