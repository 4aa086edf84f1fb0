#pragma once

#include <optional>
#include <vector>

#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include "sweep/sampling.h"

namespace kernel::sweep {

// A stretch of a curve without a corner, from 0 to 1. Beyond its ends a conic goes on as itself and a spline straight.
class Segment {
 public:
  // `to` may be less than `from`.
  Segment(Handle(Geom_Curve) curve, double from, double to);
  static Segment line(const gp_XYZ& from, const gp_XYZ& to);

  gp_XYZ point(double t) const;
  gp_XYZ velocity(double t) const;
  gp_XYZ tangent(double t) const;
  Heading heading(double t) const { return {point(t), tangent(t)}; }
  double curveParameter(double t) const { return std::lerp(from_, to_, t); }

  bool isStraight() const { return kind_ == Kind::line; }
  const Breaks& breaks() const { return breaks_; }
  // Enough equal steps to see every bend.
  int steps() const { return int(lengths_.size()) - 1; }

  double length() const { return lengths_.back(); }
  double lengthTo(double t) const;
  double atLength(double length) const;

  Segment part(double from, double to) const;
  TopoDS_Edge edge() const;

 private:
  enum class Kind { line, conic, spline };

  double lengthBetween(double from, double to) const;

  Handle(Geom_Curve) curve_;
  double from_;
  double to_;
  Kind kind_;
  Breaks breaks_;
  std::vector<double> lengths_;
};

struct Plane {
  gp_XYZ root;
  gp_XYZ normal;
};

// The segments of a wire, end to end.
struct Chain {
  std::vector<Segment> segments;
  bool closed = false;

  gp_XYZ start() const { return segments.front().point(0); }
  gp_XYZ end() const { return segments.back().point(1); }
  double length() const;
  // The widest gap between the end of a segment and the start of the next.
  double gap() const;
  // The mean of its points, by length.
  gp_XYZ centre() const;
  std::vector<gp_XYZ> polygon() const;
  double distanceTo(const gp_XYZ& point) const;
  TopoDS_Wire wire() const;

  void reverse();
};

// One segment for each smooth stretch of a curve.
std::vector<Segment> segmentsOf(const Handle(Geom_Curve) & curve, double from, double to);

// The plane of points that have exactly one. They run counter-clockwise about its normal.
std::optional<Plane> planeThrough(const std::vector<gp_XYZ>& points);

bool isStraight(const std::vector<gp_XYZ>& points);

// How far apart the points of a wire may be and still count as one, or off a plane and still count as on it.
double contactTolerance();

}  // namespace kernel::sweep
