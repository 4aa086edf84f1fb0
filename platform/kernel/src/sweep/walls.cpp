/*
 * Builds shells and solids from walls of patches, each a function over the unit square.
 * `shapeOfTubes` derives one fitting tolerance from the size of them all, tests for crossings if
 * asked and has `shapesOf` build each tube. There a Tile stands for each patch, one Seams object
 * hands out edges and vertices that neighbours share, and the faces and caps are put on those
 * edges. Sharing is what closes a shell, so the edges of every tile must exist before the first
 * face is made.
 */
#include "sweep/walls.h"

#include <algorithm>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "sweep/analytic_fit.h"
#include "sweep/chain.h"
#include "sweep/patch_face.h"
#include "sweep/spline_fit.h"

namespace kernel::sweep {
namespace {

// Fitted geometry stays this close to the true shape, as a share of its size.
constexpr double kRelativeFit = 4e-9;

// Gives the sides of patches that lie in one place one edge, and their corners one vertex.
class Seams {
 public:
  Seams(double fit, double merge) : fit_(fit), merge_(merge) {}

  // Five samples must lie within the merging distance of the start. A closed curve starts and ends
  // in one place too, but its middle gives it away.
  bool isPoint(const CurveFunction& curve) const {
    return std::ranges::all_of(sample(curve, 5), [&](const gp_XYZ& p) { return distance(p, curve(0)) <= merge_; });
  }

  // The edge that runs as the side does. The edges of spline faces are to be asked for first: they must keep pace.
  TopoDS_Edge edgeOf(const Patch& patch, Side side, bool samePace) {
    const CurveFunction curve = sideOf(patch, side);
    Corner& from = cornerAt(curve(0));
    if (isPoint(curve)) return poleAt(from.vertex);
    // A new corner may be added here while `from` is in use; a multimap leaves references to its
    // other elements valid.
    Corner& to = cornerAt(curve(1));
    // Corners alone do not settle an edge: two half circles join the same pair. The point at a
    // quarter of the way tells them apart, and also the two directions of a full circle, where it
    // lies at 90 or at 270 degrees.
    const gp_XYZ early = curve(0.25), late = curve(0.75);
    for (const Link& link : from.links) {
      if (link.to == &to && distance(link.early, early) <= merge_) return link.edge;
    }
    // Recognised curves are preferred; a spline is fitted only when none is found within the
    // tolerance.
    const std::optional<CurveSpan> known = recogniseCurve(curve, samePace, fit_);
    TopoDS_Edge edge =
        edgeOn(known ? *known : CurveSpan{fitCurve(curve, breaksOf(patch, side), fit_)}, from.vertex, to.vertex);
    // Entered at both corners, so that a neighbour that runs the other way finds the reversed
    // edge. Its quarter point is this curve's point at 0.75.
    from.links.push_back({&to, early, edge});
    to.links.push_back({&from, late, TopoDS::Edge(edge.Reversed())});
    return edge;
  }

 private:
  struct Corner;
  struct Link {
    const Corner* to;
    gp_XYZ early;
    TopoDS_Edge edge;
  };
  struct Corner {
    gp_XYZ point;
    TopoDS_Vertex vertex;
    std::vector<Link> links;
  };

  Corner& cornerAt(const gp_XYZ& point) {
    // Sorted along a direction that no model is aligned with.
    const double key = point.Dot(gp_XYZ(0.31, 0.53, 0.79));
    // Points close together have close keys, so a narrow range is searched and the true distance
    // decides. The first corner near enough is taken, and it keeps its own point.
    for (auto near = corners_.lower_bound(key - merge_); near != corners_.upper_bound(key + merge_); ++near) {
      if (distance(near->second.point, point) <= merge_) return near->second;
    }
    Corner& corner = corners_.emplace(key, Corner{point})->second;
    BRep_Builder().MakeVertex(corner.vertex, point, Precision::Confusion());
    return corner;
  }

  // A side that has shrunk to a point still needs an edge to complete its face: one with no curve,
  // with the same vertex at both ends.
  static TopoDS_Edge poleAt(const TopoDS_Vertex& vertex) {
    TopoDS_Edge edge;
    BRep_Builder().MakeEdge(edge);
    BRep_Builder().Degenerated(edge, true);
    BRep_Builder().Add(edge, vertex);
    BRep_Builder().Add(edge, vertex.Reversed());
    return edge;
  }

  static TopoDS_Edge edgeOn(const CurveSpan& span, const TopoDS_Vertex& from, const TopoDS_Vertex& to) {
    const BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge, span.curve, Precision::Confusion());
    builder.Range(edge, span.first, span.last);
    builder.Add(edge, from);
    builder.Add(edge, to.Reversed());
    // The curve may end a little off a merged corner, so the vertex's tolerance is raised to cover
    // twice the gap. Other edges on that vertex share the wider tolerance.
    builder.UpdateVertex(from, 2 * BRep_Tool::Pnt(from).Distance(span.point(0)));
    builder.UpdateVertex(to, 2 * BRep_Tool::Pnt(to).Distance(span.point(1)));
    return edge;
  }

  double fit_;
  double merge_;
  std::multimap<double, Corner> corners_;
};

struct Tile {
  // Points into the tube, which must outlive the tiles.
  const Patch* patch;
  size_t wall;
  bool inFirstRow;
  bool inLastRow;
  bool hasArea;  // an edge on the axis of its turn sweeps out none, but still bounds the caps
  Handle(Geom_ElementarySurface) analytic;
  std::array<TopoDS_Edge, 4> edges;
};

std::vector<Tile> tilesOf(const Tube& tube, const Seams& seams) {
  std::vector<Tile> tiles;
  for (size_t wall = 0; wall < tube.walls.size(); ++wall) {
    for (const std::vector<Patch>& row : tube.walls[wall]) {
      for (const Patch& patch : row) {
        // With a single row both flags are set. The line at u = 0.43 shows whether the patch moves
        // at all along v.
        tiles.push_back({&patch, wall, &row == &tube.walls[wall].front(), &row == &tube.walls[wall].back(),
                         !seams.isPoint([&](double v) { return patch.point(0.43, v); })});
      }
    }
  }
  require(std::ranges::any_of(tiles, &Tile::hasArea), GEOMETRY_DEGENERATE, "the result has no area");
  return tiles;
}

// The face that closes one end; null where the walls meet by themselves.
TopoDS_Face capOf(const std::vector<Tile>& tiles, Side end) {
  // The tiles are listed wall by wall, so the last one has the highest number.
  std::vector<std::vector<TopoDS_Edge>> loops(tiles.back().wall + 1);
  for (const Tile& tile : tiles) {
    const TopoDS_Edge& edge = tile.edges[end];
    if (!(end == kFirstSection ? tile.inFirstRow : tile.inLastRow) || BRep_Tool::Degenerated(edge)) continue;
    std::vector<TopoDS_Edge>& loop = loops[tile.wall];
    // An edge that is passed both ways bounds nothing and cancels out. The order a, b, reversed b,
    // reversed a leaves an empty loop, and if no loop remains the end needs no cap.
    if (std::erase(loop, edge.Reversed()) == 0) loop.push_back(edge);
  }
  std::erase_if(loops, [](const auto& loop) { return loop.empty(); });
  if (loops.empty()) return {};
  for (std::vector<TopoDS_Edge>& loop : loops) {
    // Turns the order of the list, not the edges in it.
    if (end == kLastSection) std::ranges::reverse(loop);
  }
  // In a closed shell two faces use their common edge in opposite directions. The loops hold the
  // edges as the walls use them, so the cap is reversed.
  return TopoDS::Face(planarFaceOf(loops).Reversed());
}

TopoDS_Shape solidOf(const std::vector<TopoDS_Shell>& shells) {
  TopoDS_Solid solid;
  BRep_Builder().MakeSolid(solid);
  for (TopoDS_Shell shell : shells) {
    // The flag set below does not close anything; it records what this test has found.
    require(BRep_Tool::IsClosed(shell), SWEEP_DOES_NOT_CLOSE, "the walls do not close up");
    shell.Closed(true);
    BRep_Builder().Add(solid, shell);
  }
  return solid;
}

std::vector<TopoDS_Shape> shapesOf(const Tube& tube, const TubeOptions& options, double fit) {
  // Sides may differ by the error of the fit or by gaps in the input, where both can be off, hence
  // twice the gap. The largest of the three decides what counts as one place.
  Seams seams(fit, std::max({10 * fit, 2 * options.inputGap, contactTolerance()}));
  std::vector<Tile> tiles = tilesOf(tube, seams);
  for (Tile& tile : tiles)
    tile.analytic = options.analytic && tile.hasArea ? analyticSurfaceOf(*tile.patch, fit) : nullptr;
  // Spline faces go first, because their edges must follow the patch's parameter. Other tiles then
  // take over the edges that they share with them.
  for (bool splines : {true, false}) {
    for (Tile& tile : tiles) {
      if ((tile.hasArea && !tile.analytic) != splines) continue;
      for (Side side : kSides) tile.edges[side] = seams.edgeOf(*tile.patch, side, splines);
    }
  }

  // Caps join the walls of holes to that of the outline.
  const bool capped = tube.solid && !options.ring;
  const BRep_Builder builder;
  // An outline with one hole makes one shell when capped. In a ring the walls never join, so it
  // makes two, which go into the same solid.
  std::vector<TopoDS_Shell> shells(capped ? 1 : tube.walls.size());
  for (TopoDS_Shell& shell : shells) builder.MakeShell(shell);
  for (const Tile& tile : tiles) {
    // A tile without area gives no face, but its edges still count in `capOf`.
    if (tile.hasArea) builder.Add(shells[capped ? 0 : tile.wall], faceOf(*tile.patch, tile.analytic, tile.edges, fit));
  }
  for (Side end : {kFirstSection, kLastSection}) {
    const TopoDS_Face cap = capped ? capOf(tiles, end) : TopoDS_Face();
    if (!cap.IsNull()) builder.Add(shells.front(), cap);
  }
  if (tube.solid) return {solidOf(shells)};
  return {shells.begin(), shells.end()};
}

std::vector<const Patch*> patchesOf(const std::vector<Tube>& tubes) {
  std::vector<const Patch*> patches;
  for (const Tube& tube : tubes) {
    for (const Wall& wall : tube.walls) {
      for (const std::vector<Patch>& row : wall) {
        for (const Patch& patch : row) patches.push_back(&patch);
      }
    }
  }
  return patches;
}

// Samples each patch along its diagonal. The second term allows for rounding far from the origin:
// a shape 100 across whose upper corner is a million away gets 4e-7 + 1e-7. There must be at least
// one patch, as an empty box has no corners.
double fitToleranceOf(const std::vector<const Patch*>& patches) {
  Bnd_Box box;
  for (const Patch* patch : patches) {
    for (const gp_XYZ& point : sample([&](double t) { return patch->point(t, t); }, 5)) {
      requireUsable(point.Modulus());
      box.Add(gp_Pnt(point));
    }
  }
  return kRelativeFit * std::sqrt(box.SquareExtent()) + 1e-13 * box.CornerMax().XYZ().Modulus();
}

}  // namespace

TopoDS_Shape shapeOfTubes(const std::vector<Tube>& tubes, const TubeOptions& options) {
  const std::vector<const Patch*> patches = patchesOf(tubes);
  const double fit = fitToleranceOf(patches);
  // Tested on the patches themselves, before the costly fitting, and skipped unless asked for.
  require(!options.selfTest || !anyCross(patches), SWEEP_SELF_INTERSECTS, "the result would intersect itself");
  std::vector<TopoDS_Shape> shapes;
  for (const Tube& tube : tubes) {
    for (const TopoDS_Shape& shape : shapesOf(tube, options, fit)) shapes.push_back(shape);
  }
  return compoundOf(shapes);
}

}  // namespace kernel::sweep
