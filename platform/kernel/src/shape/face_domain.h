#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <BRepTopAdaptor_FClass2d.hxx>
#include <ShapeAnalysis_Surface.hxx>

#include "geometry/stretches.h"
#include "kernel/topology.h"

namespace kernel {

// The part of its surface that a face takes up, in the surface's own parameters. Axis 0 is u and axis 1 is v.
class FaceDomain {
 public:
  // A function on the surface that changes sign across a curve.
  using Level = std::function<double(const SPApar_pos&)>;

  // It lasts until the face's body changes.
  static const FaceDomain& of(const FACE* face);
  explicit FaceDomain(const FACE* face);

  const surface& equation() const { return surface_; }
  // The values that one parameter takes on the face.
  SPAinterval range(int axis) const;
  // After how much the surface comes round in that parameter, or 0.
  double period(int axis) const;

  // Both append the stretches that lie on the face: of the curve on which one parameter has that value, and of a curve
  // on the surface that is closed or runs over `whole`.
  void appendIsoline(int fixedAxis, double value, Stretches& stretches) const;
  void appendTrimmed(const curve& path, const SPAinterval& whole, bool closed, const Level& level,
                     Stretches& stretches) const;

 private:
  struct Sample {
    double param;
    SPApar_pos uv;
  };
  struct Boundary {
    const EDGE* edge;
    std::vector<Sample> samples;
  };
  struct Piece {
    Handle(ShapeAnalysis_Surface) surface;
    std::unique_ptr<BRepTopAdaptor_FClass2d> classifier;
  };

  Boundary sampled(const EDGE* edge) const;
  std::vector<SPAinterval> boundaryShadows(int axis) const;
  bool hasIsoline(int fixedAxis, double value) const;
  std::vector<SPAposition> crossings(const Level& level) const;
  bool holds(const curve& path, const SPAinterval& stretch) const;
  bool contains(const SPAposition& point) const;

  const surface& surface_;
  std::vector<Boundary> boundaries_;
  std::vector<Piece> pieces_;
};

}  // namespace kernel
