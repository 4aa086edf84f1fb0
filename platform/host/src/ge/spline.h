#pragma once

#include <Geom_BSplineCurve.hxx>

#include "mv/ge/curve.h"
#include "mv/ge/knot_vector.h"

namespace ge {

// The mathematics of a NURBS curve. It never changes once made, so curves and threads share it.
// A closed spline repeats beyond the range of its knots.
class Spline {
 public:
  struct Definition {
    int degree = 0;
    MvGeKnotVector knots;
    MvGePoint3dArray controlPoints;
    MvDoubleArray weights;  // none when not rational
  };

  explicit Spline(const Definition& definition);
  // Through at least two points, of which no two neighbours are equal.
  static Spline through(const MvGePoint3dArray& points);

  Definition definition() const;
  MvGeInterval domain() const { return {curve_->FirstParameter(), curve_->LastParameter()}; }
  bool isClosed() const { return closed_; }

  MvGeCurve3d::Evaluation evaluate(double param) const;
  // The ends of the range, and the knots between them.
  std::vector<double> knotsOver(double from, double to) const;
  Spline segment(double from, double to) const;

 private:
  explicit Spline(Handle(Geom_BSplineCurve) curve);

  // The whole turns by which a parameter lies beyond the start of the domain.
  double turnsAt(double param) const;
  Spline cut(double from, double to) const;

  Handle(Geom_BSplineCurve) curve_;
  bool closed_;
};

}  // namespace ge
