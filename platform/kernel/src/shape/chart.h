#pragma once

#include <array>
#include <optional>
#include <vector>

#include <GeomAdaptor_Surface.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <gp_XY.hxx>

#include "geometry/parameter_curve_fit.h"
#include "kernel/topology.h"

namespace kernel {

// The Open CASCADE surface of a curved face, laid out as a rectangle of parameters. Opposite sides of the rectangle
// may meet in a seam, and a side may shrink to a pole.
class Chart {
 public:
  struct Pole {
    gp_Pnt point;
    int axis;      // the parameter that is fixed along the side
    double value;  // and its value there
  };

  // A `twist` other than 0 moves the poles of a sphere.
  Chart(const FACE* face, double twist);

  const Handle(Geom_Surface) & surface() const { return surface_; }
  // Whether the face's normal opposes Du x Dv.
  bool reversed() const { return reversed_; }
  const SPAinterval& range(int axis) const { return ranges_[axis]; }
  // The distance between the sides that meet in a seam, or 0.
  double period(int axis) const { return closed_[axis] ? ranges_[axis].length() : 0; }
  const std::vector<Pole>& poles() const { return poles_; }
  const Pole* poleAt(const gp_Pnt& point) const;
  double poleTolerance() const { return poleTolerance_; }

  // A spline's seam stays where it is, since stored parameter curves rely on it.
  bool canMoveSeams() const { return !isSpline_; }
  void moveSeam(int axis, double value);

  gp_Pnt pointAt(gp_XY uv) const;
  // Of the nearest point. Given a neighbour's parameters, they are on the same turn.
  gp_XY locate(const gp_Pnt& point, std::optional<gp_XY> neighbour = {}) const;

 private:
  void findPoles();
  gp_XY withinRange(gp_XY uv) const;
  gp_XY nearestAnywhere(const gp_Pnt& point, std::optional<gp_XY> neighbour) const;
  gp_XY descend(const gp_Pnt& point, gp_XY uv) const;

  Handle(Geom_Surface) surface_;
  GeomAdaptor_Surface evaluator_;
  mutable Handle(ShapeAnalysis_Surface) search_;
  bool reversed_ = false;
  bool isSpline_ = false;
  std::array<SPAinterval, 2> ranges_;
  std::array<bool, 2> closed_{};
  std::vector<Pole> poles_;
  double poleTolerance_ = 0;
};

}  // namespace kernel
