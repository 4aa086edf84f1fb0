#include "shape/viewpoint.h"

#include <algorithm>
#include <cmath>

#include <BRepBndLib.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

namespace kernel {
namespace {

// Fractions of the scene's size. A ray starts a step beside its line, ignores the faces that meet at the line, and
// may stay inside a curved face that it grazes for the length of a chord.
constexpr double kSideStep = 2e-6;
constexpr double kHeadStart = 1e-4;
constexpr double kGrazingChord = 2e-2;

// The x axis follows the arbitrary-axis rule, so that an upright model stays upright.
gp_Ax2 viewFrame(const gp_Pnt& eye, const gp_Pnt& target) {
  const gp_Dir normal(gp_Vec(target, eye));
  const bool nearZ = std::abs(normal.X()) < 1.0 / 64 && std::abs(normal.Y()) < 1.0 / 64;
  return {target, normal, (nearZ ? gp::DY() : gp::DZ()).Crossed(normal)};
}

}  // namespace

Viewpoint::Viewpoint(const gp_Pnt& eye, const gp_Pnt& target, bool perspective)
    : eye_(eye),
      frame_(viewFrame(eye, target)),
      perspective_(perspective),
      projector_(perspective ? HLRAlgo_Projector(frame_, eye.Distance(target)) : HLRAlgo_Projector(frame_)) {}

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
  return box.IsVoid() || box.CornerMax().Z() < projector_.Focus();
}

LineOfSight::LineOfSight(const TopoDS_Shape& scene, const Viewpoint& viewpoint) : viewpoint_(viewpoint) {
  Bnd_Box whole;
  for (TopExp_Explorer faces(scene, TopAbs_FACE); faces.More(); faces.Next()) {
    Obstacle& obstacle = obstacles_.emplace_back(Obstacle{TopoDS::Face(faces.Current()), {}, nullptr});
    BRepBndLib::Add(obstacle.face, obstacle.box, false);
    whole.Add(obstacle.box);
  }
  size_ = std::sqrt(whole.SquareExtent());
}

// A ray from the line itself would graze the faces whose outline it is, so one is cast on either side.
LineOfSight::Verdict LineOfSight::test(const gp_Pnt& point, const gp_Vec& tangent) {
  const gp_Vec across = tangent.Crossed(viewpoint_.towardEye(point));
  if (across.Magnitude() <= Precision::Angular() * tangent.Magnitude()) return kEndOn;

  const gp_Vec step = across.Normalized() * kSideStep * size_;
  const double left = farthestHit(point.Translated(step));
  const double right = farthestHit(point.Translated(-step));
  if (left > 0 && right > 0) return kBlocked;
  if (left == 0 && right == 0) return kClear;
  return std::max(left, right) < kGrazingChord * size_ ? kGrazing : kUnderOutline;
}

double LineOfSight::farthestHit(const gp_Pnt& from) {
  const gp_Lin ray(from, viewpoint_.towardEye(from));
  double farthest = 0;
  for (auto& [face, box, intersector] : obstacles_) {
    if (box.IsOut(ray)) continue;
    if (!intersector) intersector = std::make_unique<IntCurvesFace_Intersector>(face, Precision::Confusion(), true, false);
    intersector->Perform(ray, kHeadStart * size_, viewpoint_.distanceToEye(from));
    for (int i = 1; intersector->IsDone() && i <= intersector->NbPnt(); ++i) {
      farthest = std::max(farthest, intersector->WParameter(i));
    }
  }
  return farthest;
}

}  // namespace kernel
