#pragma once

#include <vector>

#include <Geom2d_Curve.hxx>

#include "geometry/occt_geometry.h"
#include "shape/chart.h"

namespace kernel {

// The path of a stretch of a coedge across its face's chart. It is continuous, so it may run out over a seam, and
// it touches a pole at its ends only. Parameters are those of the edge's curve, and rise.
class Track {
 public:
  struct Sample {
    double param;
    gp_XY uv;
  };

  Track(const Chart& chart, const COEDGE* coedge, const SPAinterval& range);

  const COEDGE* coedge() const { return coedge_; }
  // Whether the face lies to the right of the track, on the chart.
  bool backwards() const { return backwards_; }
  const std::vector<Sample>& samples() const { return samples_; }
  SPAinterval extent(int axis) const;
  gp_XY at(double param) const;

  // Where the track crosses the seam of that axis.
  std::vector<double> seamCrossings(int axis) const;
  // Moves a track that crosses no seam into the chart's rectangle. One along a seam goes to the face's side.
  void bringIntoRange();

  // Over the parameters of the lowered curve.
  Handle(Geom2d_Curve) parameterCurve(const LoweredCurve& lowered) const;

 private:
  gp_Pnt pointAt(double param) const { return toOcct(path_->eval_position(param)); }
  gp_XY stored(double param) const;
  bool storedCurveFits(const std::vector<double>& params) const;
  void extendTo(double param, int depth);
  gp_XY atPole(const Chart::Pole& pole, double end, const Sample& neighbour) const;
  bool isStraight() const;

  const Chart* chart_;
  const COEDGE* coedge_;
  const curve* path_;
  bool backwards_;
  bool isStored_ = false;
  std::vector<Sample> samples_;
};

}  // namespace kernel
