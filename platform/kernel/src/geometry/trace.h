#pragma once

#include <array>
#include <optional>
#include <vector>

#include <gp_XY.hxx>

#include "kernel/bounded_curve.h"
#include "kernel/surface.h"

namespace kernel {

// A surface's own (u, v), continued over its seams. Axis 0 is u and axis 1 is v.
class ParameterPlane {
 public:
  // A side of the rectangle of parameters that is one point.
  struct Pole {
    SPAposition point;
    int axis;  // the parameter that is fixed along the side
    double value;
  };

  explicit ParameterPlane(const surface& carrier);

  const SPAinterval& range(int axis) const { return ranges_[axis]; }
  // 0 for a direction that is open.
  double period(int axis) const { return closed_[axis] ? ranges_[axis].length() : 0; }
  const Pole* poleAt(const SPAposition& point) const;
  // Rising parameters that cut the stretch where it passes through a pole, with its ends.
  std::vector<double> cutAtPoles(const bounded_curve& stretch) const;

  SPAposition pointAt(const gp_XY& uv) const { return surface_.eval_position({uv.X(), uv.Y()}); }
  // Of the nearest point. Given a neighbour's parameters, they are on the same turn.
  gp_XY locate(const SPAposition& point, std::optional<gp_XY> neighbour = {}) const;

 private:
  const surface& surface_;
  std::array<SPAinterval, 2> ranges_;
  std::array<bool, 2> closed_;
  std::vector<Pole> poles_;
};

// The continuous path across that plane of a stretch that touches poles at its ends only.
class Trace {
 public:
  Trace(const ParameterPlane& plane, const bounded_curve& stretch);

  const SPAinterval& range() const { return stretch_.param_range(); }
  const ParameterPlane::Pole* startPole() const { return plane_->poleAt(stretch_.start_point()); }
  gp_XY at(double param) const;
  gp_XY start() const { return samples_.front().uv; }
  gp_XY end() const { return samples_.back().uv; }
  SPAinterval extent(int axis) const;
  // Where the path is less than smooth or swings round a pole, with its ends.
  std::vector<double> breaks() const;

  void shift(int axis, double distance);

 private:
  struct Sample {
    double param;
    gp_XY uv;
  };

  SPAposition pointAt(double param) const { return stretch_.get_curve().eval_position(param); }
  gp_XY follow(const Sample& from, double param, int depth);
  void addEnd(double param, const Sample& neighbour);

  const ParameterPlane* plane_;
  bounded_curve stretch_;
  std::vector<Sample> samples_;
  std::vector<double> swings_;
};

}  // namespace kernel
