/*
 * Turns an eye and a target into a view frame and a hidden-line projector, and answers where
 * points fall in that view and whether a shape fits in it. The public constructor derives the
 * frame and passes it to the private one, which forSceneMovedBy also uses, so that a moved
 * perspective view carries its frame along rather than deriving a new one.
 */
#include "shape/viewpoint.h"

#include <cmath>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <gp_Ax3.hxx>

namespace kernel {
namespace {

// The x axis follows the arbitrary-axis rule, so that an upright model stays upright.
gp_Ax2 viewFrame(const gp_Pnt& eye, const gp_Pnt& target) {
  // The eye and the target must differ, since gp_Dir raises on a vector without length.
  const gp_Dir normal(gp_Vec(target, eye));
  // Close to the z axis, z crossed with the normal has almost no length, so y stands in: a normal
  // of (0, 0, 1) gives the x axis (1, 0, 0).
  const bool nearZ = std::abs(normal.X()) < 1.0 / 64 && std::abs(normal.Y()) < 1.0 / 64;
  return {target, normal, (nearZ ? gp::DY() : gp::DZ()).Crossed(normal)};
}

}  // namespace

Viewpoint::Viewpoint(const gp_Pnt& eye, const gp_Pnt& target, bool perspective)
    : Viewpoint(viewFrame(eye, target), eye, perspective) {}

Viewpoint::Viewpoint(const gp_Ax2& frame, const gp_Pnt& eye, bool perspective)
    : eye_(eye),
      frame_(frame),
      perspective_(perspective),
      projector_(perspective ? HLRAlgo_Projector(frame, eye.Distance(frame.Location())) : HLRAlgo_Projector(frame)) {}

Viewpoint Viewpoint::forSceneMovedBy(const gp_Trsf& move) const {
  if (perspective_) return {frame_.Transformed(move), eye_.Transformed(move), true};
  // A parallel view is the same from anywhere.
  return {gp_Ax2(gp::Origin(), frame_.Direction(), frame_.XDirection()), gp::Origin(), false};
}

gp_Pnt2d Viewpoint::project(const gp_Pnt& point) const {
  double x = 0, y = 0, depth = 0;
  projector_.Project(point, x, y, depth);
  return {x, y};
}

gp_Dir Viewpoint::towardEye(const gp_Pnt& point) const {
  return perspective_ ? gp_Dir(gp_Vec(point, eye_)) : frame_.Direction();
}

double Viewpoint::distanceToEye(const gp_Pnt& point) const {
  return perspective_ ? point.Distance(eye_) : Precision::Infinite();
}

bool Viewpoint::canShow(const TopoDS_Shape& shape) const {
  if (!perspective_) return true;
  gp_Trsf toView;
  toView.SetTransformation(frame_);
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape.Moved(toView), box, false);
  // In view coordinates the target is the origin and z runs toward the eye, which sits at the
  // focus. With the eye 10 away, a shape that reaches z = 9 can be shown and one that reaches 10
  // cannot. An empty shape passes.
  return box.IsVoid() || box.CornerMax().Z() < projector_.Focus();
}

}  // namespace kernel
