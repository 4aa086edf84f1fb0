#pragma once

#include <deque>
#include <memory>

#include <Bnd_Box.hxx>
#include <HLRAlgo_Projector.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>

namespace kernel {

// Where a drawing is seen from. The view plane passes through the target, square to the line of sight.
class Viewpoint {
 public:
  Viewpoint(const gp_Pnt& eye, const gp_Pnt& target, bool perspective);

  bool isPerspective() const { return perspective_; }
  const HLRAlgo_Projector& projector() const { return projector_; }
  gp_Pnt2d project(const gp_Pnt& point) const;
  gp_Dir towardEye(const gp_Pnt& point) const;

  // How far a line of sight runs from the point; without end in a parallel view.
  double distanceToEye(const gp_Pnt& point) const;

  // A perspective view has no picture of what lies beside or behind the eye.
  bool canShow(const TopoDS_Shape& shape) const;

 private:
  gp_Pnt eye_;
  gp_Ax2 frame_;
  bool perspective_;
  HLRAlgo_Projector projector_;
};

// Tells whether single points of a drawing's lines can be seen, by casting rays at the faces.
class LineOfSight {
 public:
  enum Verdict {
    kClear,
    kGrazing,       // clear on one side of the line, and on the other after a short way
    kUnderOutline,  // clear on one side only
    kBlocked,
    kEndOn,  // the line has no sides there
  };

  LineOfSight(const TopoDS_Shape& scene, const Viewpoint& viewpoint);

  Verdict test(const gp_Pnt& point, const gp_Vec& tangent);

 private:
  struct Obstacle {
    TopoDS_Face face;
    Bnd_Box box;
    std::unique_ptr<IntCurvesFace_Intersector> intersector;  // made when the first ray meets the box
  };

  // The distance to the last face that the ray to the eye passes through; 0 for none.
  double farthestHit(const gp_Pnt& from);

  const Viewpoint& viewpoint_;
  std::deque<Obstacle> obstacles_;
  double size_ = 0;
};

}  // namespace kernel
