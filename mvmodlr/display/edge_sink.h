#pragma once

#include "mv/db/entity.h"
#include "mv/gi/dummies.h"

class ENTITY;

// A draw that appends a new curve entity to an array for each curve drawn into it. It ignores the model transform, so
// the curves are in the body's own space.
class TzEdgeCommonGeometry final : public TzGiDummyWorldGeometry, public TzGiDummyDraw<MvGiCommonDraw> {
 public:
  explicit TzEdgeCommonGeometry(MvDbEntityArray& curves) : output(curves) {}

  MvGiSubEntityTraits& subEntityTraits() override { return traits; }
  MvGiGeometry& rawGeometry() override { return *this; }

  void circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) override;
  void circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                   const MvGeVector3d& startVector, double sweep) override;
  // A line between the first two points, or a point when they are one.
  void polyline(std::span<const MvGePoint3d> points) override;
  void nurbs(const MvGeNurbCurve3d& curve) override;
  void ellipArc(const MvGeEllipArc3d& arc) override;

 private:
  TzGiDummySubEntityTraits<MvGiSubEntityTraits> traits;
  MvDbEntityArray& output;
};

// Appends a curve entity for each edge of a body, in the body's own space. Any other entity gives none.
void drawEntityEdges(ENTITY* entity, MvDbEntityArray& curves);
