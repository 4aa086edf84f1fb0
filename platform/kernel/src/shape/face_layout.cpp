/*
 * Turns the loops of a face, given as rings of runs, into Open CASCADE faces with their wires and
 * parameter curves. The three layOut functions share the main steps: edges passed twice at one
 * place become slits, rings are parted where they touch themselves, and makeFace builds the
 * result. On a curved surface, rings that leap across the chart are cut into chains, and Perimeter
 * closes these along the sides of the chart's rectangle with seam and pole edges. piecesOf then
 * makes one piece per outer ring, told from holes by the sign of its area.
 */
#include "shape/face_layout.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>

#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ProjLib_Plane.hxx>
#include <gp_Lin2d.hxx>

#include "runtime/errors.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

const BRep_Builder kBuilder{};

// Orientation is counted in, so these are the ends in the direction of travel: a reversed edge
// starts where its curve ends.
TopoDS_Vertex startOf(const Run& run) { return TopExp::FirstVertex(run.edge, true); }
TopoDS_Vertex endOf(const Run& run) { return TopExp::LastVertex(run.edge, true); }

// An edge with the same face on both sides, and no seam between, is INTERNAL to Open CASCADE and bounds nothing.
struct Boundary {
  std::vector<Ring> rings;
  // One run stands for both passes along the edge.
  std::vector<Run> slits;
};

// Takes out each pair of passes along one edge that `coincide` says lie at the same place, and
// links up what remains. Passes that lie apart are the two sides of a seam and stay in their ring.
// `runs` points into `rings`, while the result holds copies.
template <class Coincide>
Boundary separateSlits(const std::vector<Ring>& rings, Coincide coincide) {
  std::vector<const Run*> runs;
  std::vector<size_t> next;
  for (const Ring& ring : rings) {
    for (const Run& run : ring) {
      runs.push_back(&run);
      // The last run of a ring leads back to its first: for a ring of 3 that begins at index 4,
      // the count is then 7, and 7 - 3 = 4.
      next.push_back(&run == &ring.back() ? runs.size() - ring.size() : runs.size());
    }
  }
  Boundary boundary;
  std::map<size_t, size_t> opposite;
  std::unordered_map<const TopoDS_TShape*, size_t> firstUse;
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t first = firstUse.try_emplace(runs[i]->edge.TShape().get(), i).first->second;
    // Once an edge has its pair, further uses of it are left in their rings.
    if (first == i || opposite.contains(first) || !coincide(*runs[first], *runs[i])) continue;
    opposite.insert({{first, i}, {i, first}});
    boundary.slits.push_back(*runs[i]);
  }
  std::vector<bool> taken(runs.size());
  for (size_t start = 0; start < runs.size(); ++start) {
    if (taken[start] || opposite.contains(start)) continue;
    Ring& ring = boundary.rings.emplace_back();
    // At a slit the walk goes on behind its opposite pass. In a ring A, S, B, S' the slit S joins
    // two loops: from A the walk meets S, goes on after S' and is back at A, and B closes in the
    // same way. One ring thus becomes two. A ring made up of slits alone disappears, as no walk
    // starts on a slit.
    for (size_t i = start; !taken[i]; i = next[opposite.contains(i) ? opposite[i] : i]) {
      taken[i] = true;
      if (!opposite.contains(i)) ring.push_back(*runs[i]);
    }
  }
  return boundary;
}

// Where a hole touches another boundary, the graph has one loop but Open CASCADE wants two wires.
template <class Coincide>
std::vector<Ring> partedAtTouches(const std::vector<Ring>& rings, Coincide coincide) {
  // `path` is the part of the ring not yet closed, and `starts` finds its runs by the vertex they
  // leave from. For runs V to W, W to X, X to W and W to V, the third returns to W and is split
  // off with the second; the first and last then close at V.
  std::vector<Ring> parted;
  for (const Ring& ring : rings) {
    Ring path;
    std::unordered_multimap<const TopoDS_TShape*, size_t> starts;
    for (const Run& run : ring) {
      starts.emplace(startOf(run).TShape().get(), path.size());
      path.push_back(run);
      const auto [first, last] = starts.equal_range(endOf(run).TShape().get());
      // The same vertex may appear at two places of the chart, on both sides of a seam, so
      // `coincide` has to agree as well.
      const auto closing =
          std::find_if(first, last, [&](const auto& start) { return coincide(path[start.second], run); });
      if (closing == last && &run != &ring.back()) continue;
      // If the last run closes nothing, everything still in the path becomes one ring.
      const size_t from = closing == last ? 0 : closing->second;
      parted.emplace_back(path.begin() + from, path.end());
      path.resize(from);
      // The runs cut off must go from the index too, or a later run could close on a place that
      // the path no longer has.
      std::erase_if(starts, [&](const auto& start) { return start.second >= from; });
    }
    if (!path.empty()) parted.push_back(path);
  }
  return parted;
}

// Gives the edges their curves on the face. The first use of an edge sets a single curve; a second
// use marks a seam and replaces it with a pair. Uses are told apart by address, so the boundary
// must not change meanwhile.
void addParameterCurves(const Boundary& boundary, const TopoDS_Face& face) {
  std::unordered_map<const TopoDS_TShape*, const Run*> firstUse;
  const auto add = [&](const Run& run) {
    if (!run.parameterCurve) return;
    const Run& first = *firstUse.try_emplace(run.edge.TShape().get(), &run).first->second;
    const TopoDS_Edge edge = TopoDS::Edge(run.edge.Oriented(TopAbs_FORWARD));
    // Open CASCADE takes the first curve of a pair for the forward use of the edge and the second
    // for the reversed one, whichever use comes first here.
    const auto [forward, reversed] =
        run.edge.Orientation() == TopAbs_FORWARD ? std::tie(run, first) : std::tie(first, run);
    if (&first == &run) {
      kBuilder.UpdateEdge(edge, run.parameterCurve, face, Precision::Confusion());
    } else {
      kBuilder.UpdateEdge(edge, forward.parameterCurve, reversed.parameterCurve, face, Precision::Confusion());
      kBuilder.Continuity(edge, face, face, GeomAbs_G1);
    }
    kBuilder.Range(edge, face, run.range.start_pt(), run.range.end_pt());
  };
  for (const Ring& ring : boundary.rings) std::ranges::for_each(ring, add);
  std::ranges::for_each(boundary.slits, add);
}

// The first ring of a piece from piecesOf is its outer one, and the wires keep that order.
// Parameter curves come last because they are stored on the edges with reference to this face.
TopoDS_Face makeFace(const Handle(Geom_Surface) & surface, const Boundary& boundary) {
  TopoDS_Face face;
  kBuilder.MakeFace(face, surface, Precision::Confusion());
  for (const Ring& ring : boundary.rings) {
    TopoDS_Wire wire;
    kBuilder.MakeWire(wire);
    for (const Run& run : ring) kBuilder.Add(wire, run.edge);
    wire.Closed(true);
    kBuilder.Add(face, wire);
  }
  for (const Run& slit : boundary.slits) {
    TopoDS_Wire wire;
    kBuilder.MakeWire(wire);
    kBuilder.Add(wire, slit.edge.Oriented(TopAbs_INTERNAL));
    kBuilder.Add(face, wire);
  }
  addParameterCurves(boundary, face);
  return face;
}

// The sides of the chart's rectangle. A place on them runs from 0 to 4: along the bottom, up the right side, back
// along the top and down the left, so that the rectangle lies to the left.
class Perimeter {
 public:
  // The vertices that the face already has at poles are kept as corners, so that cornerVertex
  // finds them and makes no second vertex at the same point.
  Perimeter(const Chart& chart, const std::vector<TopoDS_Vertex>& vertices) : chart_(chart) {
    for (const TopoDS_Vertex& vertex : vertices) {
      if (chart.poleAt(BRep_Tool::Pnt(vertex))) corners_.push_back(vertex);
    }
  }

  // A slit that reaches a seam needs its vertex on both sides of that seam.
  void splitSeamsAt(const gp_XY& uv, const TopoDS_Vertex& vertex) {
    // A vertex at height 0.25 on a side seam is entered at 1.25 on the right and at 3.75 on the
    // left. walk() reads these stops, so all slits must be entered before the first walk.
    const double x = fraction(uv, 0), y = fraction(uv, 1);
    if (chart_.period(0) > 0 && std::min(x, 1 - x) < kSamePlace) stops_.insert({{1 + y, vertex}, {4 - y, vertex}});
    if (chart_.period(1) > 0 && std::min(y, 1 - y) < kSamePlace) stops_.insert({{x, vertex}, {3 - x, vertex}});
  }

  // The boundary can run along seams and poles alone, so other sides are passed over however near
  // they are. A point at fractions (1, 0.3) next to a seam in u gets the place 1.3. With no such
  // side at all the answer is on the bottom, where runAlong then fails.
  double placeOf(const gp_XY& uv) const {
    const double x = fraction(uv, 0), y = fraction(uv, 1);
    const std::array distances{y, 1 - x, 1 - y, x};
    const std::array places{x, 1 + y, 3 - x, 4 - y};
    int nearest = -1;
    for (int side = 0; side < 4; ++side) {
      if (isSeamOrPole(side) && (nearest < 0 || distances[side] < distances[nearest])) nearest = side;
    }
    return places[std::max(nearest, 0)];
  }

  // How far it is from one place on to another.
  static double gap(double from, double to) { return std::fmod(to - from + 8 + kSamePlace, 4) - kSamePlace; }

  // Adds the runs from one place to another, with a break at each corner and at each slit's
  // vertex. A length of 0 adds nothing.
  void walk(double from, double length, TopoDS_Vertex start, const TopoDS_Vertex& end, Ring& ring) {
    const double to = from + length;
    while (to - from > kSamePlace) {
      const int side = static_cast<int>(std::floor(from + kSamePlace));
      // `from` may pass 4, while the stops lie between 0 and 4. From 3.5 over a length of 0.75,
      // the first run ends at corner 4 and the second covers 4 to 4.25 on side 4, which is the
      // bottom again with `laps` at 4.
      const int laps = side - side % 4;
      const auto slit = stops_.upper_bound(from - laps + kSamePlace);
      const bool meetsSlit = slit != stops_.end() && laps + slit->first < side + 1 - kSamePlace;
      const double next = meetsSlit ? laps + slit->first : side + 1;
      const bool arrives = to < next + kSamePlace;
      // The caller's own vertex is used on arrival, even at a corner, so that the ring joins the
      // next chain exactly.
      const TopoDS_Vertex stop = arrives ? end : meetsSlit ? slit->second : cornerVertex(next);
      ring.push_back(runAlong(side, from, arrives ? to : next, start, stop));
      from = arrives ? to : next;
      start = stop;
    }
  }

  Ring whole() {
    Ring ring;
    walk(0, 4, cornerVertex(0), cornerVertex(0), ring);
    return ring;
  }

 private:
  static constexpr double kSamePlace = 1e-7;

  // Even sides hold v fixed, odd ones u.
  static int fixedAxis(int side) { return 1 - side % 2; }

  double fraction(const gp_XY& uv, int axis) const {
    return std::clamp((along(uv, axis) - chart_.range(axis).start_pt()) / chart_.range(axis).length(), 0.0, 1.0);
  }

  // The reverse of placeOf: side 2 with share 0.25 is the place 2.25, at fractions (0.75, 1).
  // Sides from 4 on wrap round.
  gp_XY uvAt(int side, double share) const {
    const std::array x{share, 1.0, 1 - share, 0.0}, y{0.0, share, 1.0, 1 - share};
    return {chart_.range(0).interpolate(x[side % 4]), chart_.range(1).interpolate(y[side % 4])};
  }

  // The comparison is exact, so the chart's range has to end on the very value that the pole
  // records.
  bool isPole(int side) const {
    const int axis = fixedAxis(side);
    return std::ranges::any_of(chart_.poles(), [&](const Chart::Pole& pole) {
      return pole.axis == axis && pole.value == along(uvAt(side, 0), axis);
    });
  }

  bool isSeamOrPole(int side) const { return chart_.period(fixedAxis(side)) > 0 || isPole(side); }

  // Corners that meet in space, at a pole or across a seam, get the same vertex. A new one is
  // remembered, so the next corner at that point finds it.
  TopoDS_Vertex cornerVertex(double place) {
    const gp_Pnt point = chart_.pointAt(uvAt(static_cast<int>(place), 0.0));
    for (const TopoDS_Vertex& corner : corners_) {
      if (BRep_Tool::Pnt(corner).Distance(point) < 2 * chart_.poleTolerance()) return corner;
    }
    return corners_.emplace_back(makeVertex(point));
  }

  Run runAlong(int side, double from, double to, const TopoDS_Vertex& start, const TopoDS_Vertex& end) {
    // Elsewhere the surface just ends or goes on, and an edge there would be an invention. Coming
    // here means that the loops left the chart where it has no seam or pole.
    require(isSeamOrPole(side), TOPOLOGY_BROKEN, "the loops of a face do not bound it");
    const gp_XY first = uvAt(side, from - side), last = uvAt(side, to - side);
    const int axis = fixedAxis(side);
    const double fixed = along(first, axis);
    const SPAinterval range(along(first, 1 - axis), along(last, 1 - axis));
    // The bottom and the right side run with their parameter, the top and the left against it. An
    // edge is built in the rising direction and reversed for the falling sides.
    const bool rises = side % 4 < 2;
    const auto [low, high] = rises ? std::tie(start, end) : std::tie(end, start);

    // The two sides of a seam share their edge.
    Run unshared;
    // The key is the direction and both vertices, so the two sides share an edge only if they are
    // divided at the same vertices; splitSeamsAt sees to this for slits. A pole side gets an edge
    // of its own without a curve.
    Run& run = isPole(side) ? unshared : seams_[{axis, low.TShape().get(), high.TShape().get()}];
    if (run.edge.IsNull()) run = {makeEdge(isPole(side) ? nullptr : isoCurve(axis, fixed), range, low, high), range};
    // The line starts at 0 in the free parameter and has unit speed, so its parameter is u or v
    // itself and agrees with the isoline over the same range.
    const gp_Lin2d line = axis == 0 ? gp_Lin2d({fixed, 0}, {0, 1}) : gp_Lin2d({0, fixed}, {1, 0});
    return {TopoDS::Edge(rises ? run.edge : run.edge.Reversed()), run.range, new Geom2d_Line(line), {first, last}};
  }

  Handle(Geom_Curve) isoCurve(int axis, double fixed) const {
    const Handle(Geom_Curve) iso = axis == 0 ? chart_.surface()->UIso(fixed) : chart_.surface()->VIso(fixed);
    // The edge has its own range, so the curve beneath the trim will do.
    const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(iso);
    return trimmed ? trimmed->BasisCurve() : iso;
  }

  const Chart& chart_;
  std::vector<TopoDS_Vertex> corners_;
  std::map<double, TopoDS_Vertex> stops_;
  std::map<std::tuple<int, const TopoDS_TShape*, const TopoDS_TShape*>, Run> seams_;
};

// The sides of a spline may meet although its form is open, so any direction may have a leap.
bool leaps(const Chart& chart, const gp_XY& from, const gp_XY& to, bool atPole) {
  // Away from poles, a step over more than half the chart crosses a seam: on a range of 10, from
  // 9.8 to 0.1 is a share of 0.97. At a pole one point in space has many parameters, so even a
  // small step there is a gap that the perimeter must fill.
  return std::ranges::any_of(std::array{0, 1}, [&](int axis) {
    const double share = std::abs(along(to - from, axis)) / chart.range(axis).length();
    return share > (atPole ? 1e-6 : 0.5);
  });
}

// Cuts the ring where it leaps across the chart. Empty when it is closed as it is.
std::vector<Ring> chainsOf(const Chart& chart, const Ring& ring) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Run& before = ring[(i + ring.size() - 1) % ring.size()];
    const bool atPole = chart.poleAt(BRep_Tool::Pnt(startOf(ring[i]))) != nullptr;
    if (leaps(chart, before.polyline.back(), ring[i].polyline.front(), atPole)) starts.push_back(i);
  }
  std::vector<Ring> chains(starts.size());
  for (size_t chain = 0; chain < starts.size(); ++chain) {
    // The last chain runs on over the end of the ring to the first start. In a ring of 5 with
    // leaps before runs 1 and 3, the chains are 1, 2 and 3, 4, 0. With a single leap the chain is
    // the whole ring, begun at the leap.
    const size_t end = chain + 1 < starts.size() ? starts[chain + 1] : starts[0] + ring.size();
    for (size_t i = starts[chain]; i < end; ++i) chains[chain].push_back(ring[i % ring.size()]);
  }
  return chains;
}

// From where a chain leaves the rectangle, the boundary follows the perimeter to where the next one enters.
void closeChains(const std::vector<Ring>& chains, Perimeter& perimeter, std::vector<Ring>& rings) {
  std::vector<double> entries;
  for (const Ring& chain : chains) entries.push_back(perimeter.placeOf(chain.front().polyline.front()));
  std::vector<bool> taken(chains.size());
  for (size_t first = 0; first < chains.size(); ++first) {
    if (taken[first]) continue;
    Ring& ring = rings.emplace_back();
    size_t current = first;
    do {
      // Two chains that lead to the same entry would leave a ring that does not come back to its
      // first chain, and this loop would not end.
      require(!taken[current], TOPOLOGY_BROKEN, "the loops of a face contradict each other");
      taken[current] = true;
      const Ring& chain = chains[current];
      ring.insert(ring.end(), chain.begin(), chain.end());
      const double exit = perimeter.placeOf(chain.back().polyline.back());
      // Gaps are counted forward round the rectangle: from 1.3, an entry at 3.7 is 2.4 away and
      // one at 0.5 is 3.2 away, so 3.7 is next. A chain may be its own successor. Equal places
      // have a gap of 0, and rounding just behind the exit does not count as a full lap.
      const auto gapTo = [&](double entry) { return Perimeter::gap(exit, entry); };
      current = std::ranges::min_element(entries, {}, gapTo) - entries.begin();
      perimeter.walk(exit, gapTo(entries[current]), endOf(chain.back()), startOf(chains[current].front()), ring);
    } while (current != first);
  }
}

// Begins with the last point of the ring, so the closing segment is visited as well, and so are
// the small steps between runs. The ring and its polylines must not be empty.
template <class Visit>
void forEachSegment(const Ring& ring, Visit visit) {
  gp_XY last = ring.back().polyline.back();
  for (const Run& run : ring) {
    for (const gp_XY& point : run.polyline) visit(std::exchange(last, point), point);
  }
}

// Positive for an outer boundary, negative for a hole.
double areaWithin(const Ring& ring) {
  // Measuring from a point of the ring keeps the products small when it lies far from zero. A
  // square of side 2 gives 4 anticlockwise and -4 clockwise.
  const gp_XY origin = ring.front().polyline.front();
  double area = 0;
  forEachSegment(ring, [&](const gp_XY& a, const gp_XY& b) { area += (a - origin).Crossed(b - origin) / 2; });
  return area;
}

// Counts the segments to the right of the point; an odd number means inside. A height equal to the
// point's counts as below on both segments that share it, so a corner is not counted twice.
bool encloses(const Ring& ring, const gp_XY& point) {
  bool inside = false;
  forEachSegment(ring, [&](const gp_XY& a, const gp_XY& b) {
    const bool straddles = (a.Y() > point.Y()) != (b.Y() > point.Y());
    if (straddles && ((b - a).Crossed(point - a) > 0) == (b.Y() > a.Y())) inside = !inside;
  });
  return inside;
}

const gp_XY& middleOf(const Run& run) { return run.polyline[run.polyline.size() / 2]; }

// One piece for each outer ring, with the holes and slits that lie in it.
std::vector<Boundary> piecesOf(const Boundary& whole) {
  std::vector<Boundary> pieces;
  for (const Ring& ring : whole.rings) {
    if (areaWithin(ring) > 0) pieces.push_back({{ring}});
  }
  require(!pieces.empty(), TOPOLOGY_BROKEN, "a face has no outer boundary");
  const auto pieceAround = [&](const Run& run) -> Boundary& {
    if (pieces.size() == 1) return pieces.front();
    // Outer rings may be nested, so the smallest one round the run is its own. If none encloses
    // it, all compare as infinite and the first piece takes it.
    return *std::ranges::min_element(pieces, {}, [&](const Boundary& piece) {
      return encloses(piece.rings.front(), middleOf(run)) ? areaWithin(piece.rings.front()) : SPA_INFINITY;
    });
  };
  for (const Ring& ring : whole.rings) {
    // Holes go in after all outer rings are known, and behind them, so that rings.front() remains
    // the outer one. A ring with no area counts as a hole.
    if (!(areaWithin(ring) > 0)) pieceAround(ring.front()).rings.push_back(ring);
  }
  for (const Run& slit : whole.slits) pieceAround(slit).slits.push_back(slit);
  return pieces;
}

// Open CASCADE finds an edge's curve in a plane anew at each use. Far from the origin it fits a small circle there with
// a spline that strays by a tenth of its radius, so that areas, volumes and meshes come out wrong. A line or conic
// projected once keeps its shape and its parameters exactly; other curves are still left to Open CASCADE.
Handle(Geom2d_Curve) planeCurveOf(const TopoDS_Edge& edge, const gp_Pln& plane) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) path = BRep_Tool::Curve(edge, first, last);
  if (!path) return {};
  const GeomAdaptor_Curve curve(path);
  const auto projected = [&]() -> std::optional<ProjLib_Plane> {
    switch (curve.GetType()) {
      case GeomAbs_Line: return ProjLib_Plane(plane, curve.Line());
      case GeomAbs_Circle: return ProjLib_Plane(plane, curve.Circle());
      case GeomAbs_Ellipse: return ProjLib_Plane(plane, curve.Ellipse());
      default: return std::nullopt;
    }
  }();
  // A tilted circle projects to an ellipse whose parameters no longer match the edge, so a change
  // of type is turned down. An empty result leaves the edge without a curve here.
  if (!projected || !projected->IsDone() || projected->GetType() != curve.GetType()) return {};
  switch (projected->GetType()) {
    case GeomAbs_Line: return new Geom2d_Line(projected->Line());
    case GeomAbs_Circle: return new Geom2d_Circle(projected->Circle());
    default: return new Geom2d_Ellipse(projected->Ellipse());
  }
}

// An edge that the face uses twice gets one curve, as on a plane it must.
void addPlaneCurves(const gp_Pln& plane, Boundary& boundary) {
  std::unordered_set<const TopoDS_TShape*> done;
  const auto add = [&](Run& run) {
    // A curve on the second use as well would make addParameterCurves record the edge as a seam.
    if (done.insert(run.edge.TShape().get()).second) run.parameterCurve = planeCurveOf(run.edge, plane);
  };
  for (Ring& ring : boundary.rings) std::ranges::for_each(ring, add);
  std::ranges::for_each(boundary.slits, add);
}

}  // namespace

// A plane has no seams, so any second pass along an edge is a slit and any return to a vertex is a
// touch. Slits go first, since taking one out can split a ring. The rings all go into a single
// face.
TopoDS_Face layOutPlanarFace(const Handle(Geom_Surface) & plane, const std::vector<Ring>& rings) {
  const auto always = [](const Run&, const Run&) { return true; };
  Boundary boundary = separateSlits(rings, always);
  boundary.rings = partedAtTouches(boundary.rings, always);
  require(!boundary.rings.empty(), TOPOLOGY_BROKEN, "a planar face has no boundary");
  if (const auto flat = Handle(Geom_Plane)::DownCast(plane)) addPlaneCurves(flat->Pln(), boundary);
  return makeFace(plane, boundary);
}

// For rings that already close in the surface's parameters: no perimeter is walked and one face
// results. Two places are the same if they differ by less than a millionth of the surface's
// bounds, such as 1e-5 on a range of 10.
TopoDS_Face layOutClosedRings(const Handle(Geom_Surface) & surface, const std::vector<Ring>& rings) {
  SPApar_pos low, high;
  surface->Bounds(low.u, high.u, low.v, high.v);
  const auto meet = [&](const Run& leaving, const Run& arriving) {
    const gp_XY gap = leaving.polyline.front() - arriving.polyline.back();
    return std::abs(gap.X()) < 1e-6 * (high.u - low.u) && std::abs(gap.Y()) < 1e-6 * (high.v - low.v);
  };
  Boundary boundary = separateSlits(rings, meet);
  boundary.rings = partedAtTouches(boundary.rings, meet);
  return makeFace(surface, boundary);
}

// Rings without a leap are kept as they are, the others are closed along the perimeter, and the
// whole is then divided into faces, of which there may be several.
std::vector<TopoDS_Face> layOutCurvedFace(const Chart& chart, const std::vector<Ring>& rings,
                                          const std::vector<TopoDS_Vertex>& vertices) {
  // Opposite passes along a slit start and end at the same place, while those along a seam lie a
  // whole chart apart and so count as a leap.
  const Boundary open = separateSlits(
      rings, [&](const Run& a, const Run& b) { return !leaps(chart, a.polyline.front(), b.polyline.back(), false); });
  Boundary closed{{}, open.slits};
  std::vector<Ring> chains;
  double area = 0;
  for (const Ring& ring : open.rings) {
    const std::vector<Ring> cut = chainsOf(chart, ring);
    chains.insert(chains.end(), cut.begin(), cut.end());
    if (cut.empty()) area += areaWithin(closed.rings.emplace_back(ring));
  }
  Perimeter perimeter(chart, vertices);
  for (const Run& slit : open.slits) {
    perimeter.splitSeamsAt(slit.polyline.front(), startOf(slit));
    perimeter.splitSeamsAt(slit.polyline.back(), endOf(slit));
  }
  closeChains(chains, perimeter, closed.rings);
  // With no chains and no positive area there are only holes, or nothing at all, as on a sphere
  // with one round opening. The outer boundary is then the whole rectangle.
  if (chains.empty() && area <= 0) closed.rings.push_back(perimeter.whole());
  // At a pole one vertex may appear at many places along the side, so the ends must agree closely
  // there before a ring is parted.
  closed.rings = partedAtTouches(closed.rings, [&](const Run& first, const Run& last) {
    return !leaps(chart, last.polyline.back(), first.polyline.front(), chart.poleAt(BRep_Tool::Pnt(endOf(last))));
  });

  // Each piece has a surface of its own, or an edge between two pieces would count as a seam of both.
  std::vector<TopoDS_Face> faces;
  for (const Boundary& piece : piecesOf(closed)) {
    faces.push_back(
        makeFace(faces.empty() ? chart.surface() : Handle(Geom_Surface)::DownCast(chart.surface()->Copy()), piece));
  }
  return faces;
}

// The curve must run from `start` to `end` as its parameter rises, since the orientations given to
// the vertices say so. Without a curve the edge is marked degenerate: it is a single point in
// space, and its extent shows in its parameter curve alone.
TopoDS_Edge makeEdge(const Handle(Geom_Curve) & curve, const SPAinterval& range, const TopoDS_Vertex& start,
                     const TopoDS_Vertex& end) {
  TopoDS_Edge edge;
  curve ? kBuilder.MakeEdge(edge, curve, Precision::Confusion()) : kBuilder.MakeEdge(edge);
  kBuilder.Add(edge, start.Oriented(TopAbs_FORWARD));
  kBuilder.Add(edge, end.Oriented(TopAbs_REVERSED));
  if (!curve) kBuilder.Degenerated(edge, true);
  kBuilder.Range(edge, range.start_pt(), range.end_pt());
  return edge;
}

TopoDS_Vertex makeVertex(const gp_Pnt& point) {
  TopoDS_Vertex vertex;
  kBuilder.MakeVertex(vertex, point, Precision::Confusion());
  return vertex;
}

}  // namespace kernel
