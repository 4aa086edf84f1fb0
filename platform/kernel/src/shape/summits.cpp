/*
 * Widens a box by the points where a face reaches beyond it along the three axes. The face is
 * sampled once as a grid of transformed points. In each of the six directions, a node no lower
 * than its neighbours is followed uphill, unless the box already reaches past the estimated rise.
 * Summits widen the box at once, which spares later nodes the climb.
 */
#include "shape/summits.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>

#include "geometry/occt_geometry.h"

namespace kernel {
namespace {

constexpr int kHalvings = 16;

// One span gets 16 steps, 10 spans get 30 and 40 spans get 96.
int stepsAcross(int spans) { return std::clamp(3 * spans, 16, 96); }

// The face's rectangle of parameters as a grid. Places are counted in its steps.
class Terrain {
 public:
  Terrain(const TopoDS_Face& face, const SPAtransf& transform)
      : face_(face),
        surface_(face),
        transform_(transform),
        columns_(stepsAcross(surface_.NbUIntervals(GeomAbs_CN))),
        rows_(stepsAcross(surface_.NbVIntervals(GeomAbs_CN))) {
    for (int column = 0; column <= columns_; ++column) {
      for (int row = 0; row <= rows_; ++row) nodes_.push_back(pointAt({double(column), double(row)}));
    }
  }

  void addSummitsAlong(int axis, double sign, SPAbox& box) {
    // With a sign of -1 the lowest coordinate is the greatest height, so one search serves both
    // directions.
    const auto height = [&](const SPAposition& point) { return sign * point.coordinate(axis); };
    for (int column = 0; column <= columns_; ++column) {
      for (int row = 0; row <= rows_; ++row) {
        const double here = height(node(column, row));
        const auto [lowest, highest] = std::minmax({height(node(column - 1, row)), height(node(column + 1, row)),
                                                    height(node(column, row - 1)), height(node(column, row + 1))});
        // Between nodes the surface rises by less than it falls to the next ones.
        const double reach = std::max(height(box.low()), height(box.high()));
        // A node at 10 whose lowest neighbour is at 8 is taken to rise to 12 at most, and is
        // skipped if the box reaches 12.
        if (here < highest || here + (here - lowest) <= reach + SPAresabs) continue;
        const gp_XY summit = climbFrom({double(column), double(row)}, height);
        // The outline is asked last because it is built on first use, and a face whose summits all
        // lie in the box never needs it.
        if (!box.contains(pointAt(summit), 0) && isOnFace(summit)) box |= pointAt(summit);
      }
    }
  }

 private:
  const SPAposition& node(int column, int row) const {
    // A neighbour beyond the border is the border node itself, which cannot outrank it, so summits
    // on the border are found too.
    return nodes_[std::clamp(column, 0, columns_) * (rows_ + 1) + std::clamp(row, 0, rows_)];
  }

  gp_Pnt2d uvAt(const gp_XY& place) const {
    return {
        std::lerp(surface_.FirstUParameter(), surface_.LastUParameter(), std::clamp(place.X() / columns_, 0.0, 1.0)),
        std::lerp(surface_.FirstVParameter(), surface_.LastVParameter(), std::clamp(place.Y() / rows_, 0.0, 1.0))};
  }

  SPAposition pointAt(const gp_XY& place) const {
    const gp_Pnt2d uv = uvAt(place);
    return fromOcct(surface_.Value(uv.X(), uv.Y())) * transform_;
  }

  template <class Height>
  gp_XY climbFrom(gp_XY place, Height height) const {
    double best = height(pointAt(place));
    for (int round = 0; round < 2 * kHalvings; ++round) {
      // Integer division gives each step length two rounds: 0.5, 0.5, 0.25, 0.25 and so on, down
      // to 2^-16 of a grid step.
      const double step = std::ldexp(0.5, -round / 2);
      for (const gp_XY& way : {gp_XY(1, 0), gp_XY(-1, 0), gp_XY(0, 1), gp_XY(0, -1), gp_XY(1, 1), gp_XY(-1, -1),
                               gp_XY(1, -1), gp_XY(-1, 1)}) {
        const double there = height(pointAt(place + way * step));
        if (there <= best) continue;
        best = there;
        place += way * step;
      }
    }
    return place;
  }

  bool isOnFace(const gp_XY& place) {
    if (!outline_) outline_.emplace(face_, Precision::PConfusion());
    return outline_->Perform(uvAt(place)) != TopAbs_OUT;
  }

  TopoDS_Face face_;
  // Declared before columns_ and rows_, whose initializers read it.
  BRepAdaptor_Surface surface_;
  SPAtransf transform_;
  int columns_;
  int rows_;
  std::vector<SPAposition> nodes_;
  std::optional<BRepTopAdaptor_FClass2d> outline_;
};

}  // namespace

void addSummits(const TopoDS_Face& face, const SPAtransf& transform, SPAbox& box) {
  Terrain terrain(face, transform);
  for (int axis = 0; axis < 3; ++axis) {
    for (double sign : {-1.0, 1.0}) terrain.addSummitsAlong(axis, sign, box);
  }
}

}  // namespace kernel
