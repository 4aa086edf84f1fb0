#pragma once

#include <vector>

#include "sweep/chain.h"

namespace kernel::sweep {

// A section or guide of a skin, with one coordinate from 0 to 1 of which each segment has a share by its length. On a
// closed outline the coordinate wraps round. A section may be a single point.
class Outline {
 public:
  // Within a segment the coordinate follows the length, or else the curve's parameter.
  Outline(Chain chain, bool byLength);
  explicit Outline(const gp_XYZ& apex) : centre_(apex) {}

  bool isPoint() const { return chain_.segments.empty(); }
  bool isClosed() const { return chain_.closed; }
  const Chain& chain() const { return chain_; }
  const gp_XYZ& centre() const { return centre_; }
  // As long as the area that it encloses.
  const gp_XYZ& area() const { return area_; }

  gp_XYZ point(double at) const;
  gp_XYZ tangent(double at) const;
  CurveFunction curve() const {
    return [this](double at) { return point(at); };
  }

  // The coordinates, from 0 and below 1, at which segments start. A closed curve without a corner has none.
  const std::vector<double>& vertices() const { return vertices_; }
  // Those of the vertices or the breaks that lie inside a stretch, as fractions of it.
  Breaks verticesWithin(double from, double to) const { return within(vertices_, from, to); }
  Breaks breaksWithin(double from, double to) const { return within(breaks_, from, to); }
  // The coordinate of the vertex or end that lies at `at`, if there is one.
  std::optional<double> vertexAt(double at, double tolerance) const;

  Outline reversed() const;

 private:
  std::pair<const Segment&, double> locate(double at) const;
  static Breaks within(const Breaks& marks, double from, double to);

  Chain chain_;
  bool byLength_ = false;
  gp_XYZ centre_;
  gp_XYZ area_;
  std::vector<double> starts_;
  std::vector<double> vertices_;
  Breaks breaks_;
};

}  // namespace kernel::sweep
