#include "mesh/face_facets.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRep_Tool.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopTools_MapOfShape.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/flat_table.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

using Triangle = LINKED_MESH::polygon;

// The key of the side of a mesh that runs from node `from` to node `to`.
uint64_t sideKey(int from, int to) { return static_cast<uint64_t>(from) << 32 | static_cast<uint32_t>(to); }

// A boundary node's place on one of the face's edges: which one, and how many steps along it.
struct EdgePlace {
  int edge;
  int step;
};

// Triangles that run counter-clockwise in the parameters. A pole is one node; a seam has nodes on either side.
struct Facets {
  std::vector<FacetNode> nodes;
  std::vector<Triangle> triangles;
  std::vector<std::vector<EdgePlace>> places;  // of each node; a vertex lies on several edges
};

// The two poles of a torus whose hole has closed lie at one point.
bool isSamePole(const FacetNode& pole, const FacetNode& node) {
  const int fixedAxis = 3 - pole.freeAxis;
  return node.point.IsEqual(pole.point, 0) && std::abs(node.uv.Coord(fixedAxis) - pole.uv.Coord(fixedAxis)) < 1e-4;
}

// The edges of a seam are its two sides, which have nodes of their own.
std::vector<std::vector<EdgePlace>> edgePlaces(const TopoDS_Face& face, const Handle(Poly_Triangulation) & source,
                                               const TopLoc_Location& location, const std::vector<int>& indices) {
  std::vector<std::vector<EdgePlace>> places(source->NbNodes());
  int edge = 0;
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next(), ++edge) {
    const TopoDS_Edge& oriented = TopoDS::Edge(edges.Current());
    const Handle(Poly_PolygonOnTriangulation)& polygon = BRep_Tool::PolygonOnTriangulation(oriented, source, location);
    if (!polygon || BRep_Tool::Degenerated(oriented)) continue;
    for (int step = 0; step < polygon->NbNodes(); ++step) {
      places[indices[polygon->Node(step + 1) - 1]].push_back({edge, step});
    }
  }
  return places;
}

// The triangles by each of their sides, directed as they run round them.
class TrianglesBySide {
 public:
  explicit TrianglesBySide(const std::vector<Triangle>& triangles) {
    for (size_t i = 0; i < triangles.size(); ++i) add(i, triangles[i]);
  }

  void add(size_t index, const Triangle& triangle) {
    for (int i = 0; i < 3; ++i) bySide_.set(sideKey(triangle[i], triangle[(i + 1) % 3]), index);
  }

  std::optional<size_t> find(int from, int to) const {
    const size_t* found = bySide_.find(sideKey(from, to));
    return found ? std::optional(*found) : std::nullopt;
  }

 private:
  FlatTable<size_t> bySide_;
};

// Puts nodes on the side between `from` and `to`, in order, and the corner across it fans out to them.
void fanOut(std::vector<Triangle>& triangles, TrianglesBySide& bySide, int from, int to, std::vector<int> between) {
  std::optional<size_t> index = bySide.find(from, to);
  if (!index) {
    index = bySide.find(to, from);
    std::swap(from, to);
    std::ranges::reverse(between);
  }
  if (!index) return;  // a chord that no triangle uses
  const Triangle triangle = triangles[*index];
  const int first = static_cast<int>(std::ranges::find(triangle, from) - triangle.begin());
  const int tip = triangle[(first + 2) % 3];
  between.insert(between.begin(), from);
  between.push_back(to);
  for (size_t i = 0; i + 1 < between.size(); ++i) {
    const Triangle piece{between[i], between[i + 1], tip};
    const size_t at = i == 0 ? *index : triangles.size();
    if (at == triangles.size()) triangles.emplace_back();
    triangles[at] = piece;
    bySide.add(at, piece);
  }
}

// The edge's curve on the face that passes through that point. The two sides of a seam have a curve each.
BRepAdaptor_Curve2d pathAlong(const TopoDS_Edge& edge, const TopoDS_Face& face, double parameter, const gp_XY& uv) {
  BRepAdaptor_Curve2d path(edge, face);
  if (!BRep_Tool::IsClosed(edge, face)) return path;
  BRepAdaptor_Curve2d other(TopoDS::Edge(edge.Reversed()), face);
  return (other.Value(parameter).XY() - uv).Modulus() < (path.Value(parameter).XY() - uv).Modulus() ? other : path;
}

// A point of the face near the polygon, to tell the sides of a seam apart: a node of the polygon that is no pole, or
// else the corner across its first chord, with the parameter of the chord's middle.
std::pair<double, gp_XY> pointOnSide(const Facets& facets, const TrianglesBySide& bySide,
                                     const Poly_PolygonOnTriangulation& polygon, const std::vector<int>& indices) {
  const auto nodeAt = [&](int step) { return indices[polygon.Node(step) - 1]; };
  for (int step = 1; step <= polygon.NbNodes(); ++step) {
    if (!facets.nodes[nodeAt(step)].freeAxis) return {polygon.Parameter(step), facets.nodes[nodeAt(step)].uv};
  }
  const double middle = (polygon.Parameter(1) + polygon.Parameter(2)) / 2;
  for (const auto& [from, to] : {std::pair(nodeAt(1), nodeAt(2)), {nodeAt(2), nodeAt(1)}}) {
    if (const std::optional<size_t> index = bySide.find(from, to)) {
      const Triangle& triangle = facets.triangles[*index];
      const int tip = triangle[0] != from && triangle[0] != to   ? triangle[0]
                      : triangle[1] != from && triangle[1] != to ? triangle[1]
                                                                 : triangle[2];
      return {middle, facets.nodes[tip].uv};
    }
  }
  return {middle, facets.nodes[nodeAt(1)].uv};
}

// Takes in the points of the edges' polygons that the mesher was left without, each on its chord.
void takeInEdgePoints(Facets& facets, const TopoDS_Face& face, const Handle(Poly_Triangulation) & source,
                      const TopLoc_Location& location, const std::vector<int>& indices, const EdgePolygons& polygons,
                      const FacetGauge& gauge) {
  if (polygons.isEmpty()) return;
  TrianglesBySide bySide(facets.triangles);
  int edgeIndex = 0;
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next(), ++edgeIndex) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    const std::vector<double>* all = polygons.of(edge);
    if (!all || BRep_Tool::Degenerated(edge)) continue;
    const Handle(Poly_PolygonOnTriangulation)& polygon = BRep_Tool::PolygonOnTriangulation(edge, source, location);
    if (!polygon || !polygon->HasParameters()) continue;
    const BRepAdaptor_Curve curve(edge);
    const auto [parameter, uv] = pointOnSide(facets, bySide, *polygon, indices);
    const BRepAdaptor_Curve2d path = pathAlong(edge, face, parameter, uv);
    std::vector<int> along;
    for (int step = 1; step <= polygon->NbNodes(); ++step) {
      const int node = indices[polygon->Node(step) - 1];
      if (step > 1) {
        const double from = polygon->Parameter(step - 1), to = polygon->Parameter(step);
        std::vector<int> between;
        const auto low = std::ranges::upper_bound(*all, std::min(from, to));
        const auto high = std::ranges::lower_bound(*all, std::max(from, to));
        for (auto parameter = low; parameter < high; ++parameter) {
          between.push_back(static_cast<int>(facets.nodes.size()));
          facets.nodes.push_back(gauge.nodeAt(path.Value(*parameter).XY(), curve.Value(*parameter)));
        }
        if (from > to) std::ranges::reverse(between);
        fanOut(facets.triangles, bySide, along.back(), node, between);
        along.insert(along.end(), between.begin(), between.end());
      }
      along.push_back(node);
    }
    facets.places.resize(facets.nodes.size());
    for (const int node : along)
      std::erase_if(facets.places[node], [&](EdgePlace place) { return place.edge == edgeIndex; });
    for (int step = 0; step < std::ssize(along); ++step) facets.places[along[step]].push_back({edgeIndex, step});
  }
}

Facets facetsOf(const TopoDS_Face& face, const Handle(Poly_Triangulation) & triangulation,
                const TopLoc_Location& location, const EdgePolygons& polygons, const FacetGauge& gauge) {
  const Poly_Triangulation& source = *triangulation;
  const gp_Trsf placement = location.Transformation();
  Facets facets;
  std::vector<int> indices, poles;
  for (int i = 1; i <= source.NbNodes(); ++i) {
    const FacetNode node = gauge.nodeAt(source.UVNode(i).XY(), source.Node(i).Transformed(placement));
    const auto pole = std::ranges::find_if(poles, [&](int known) { return isSamePole(facets.nodes[known], node); });
    indices.push_back(pole != poles.end() ? *pole : static_cast<int>(facets.nodes.size()));
    if (pole != poles.end()) continue;
    if (node.freeAxis) poles.push_back(indices.back());
    facets.nodes.push_back(node);
  }
  for (int i = 1; i <= source.NbTriangles(); ++i) {
    const Poly_Triangle& corners = source.Triangle(i);
    const int a = indices[corners(1) - 1], b = indices[corners(2) - 1], c = indices[corners(3) - 1];
    if (a != b && b != c && c != a) facets.triangles.push_back({a, b, c});
  }
  facets.places = edgePlaces(face, triangulation, location, indices);
  facets.places.resize(facets.nodes.size());
  takeInEdgePoints(facets, face, triangulation, location, indices, polygons, gauge);
  return facets;
}

// Whether the nodes follow one another on an edge's polygon.
bool isChord(const Facets& facets, int a, int b) {
  for (const auto& [edge, step] : facets.places[a]) {
    for (const auto& [otherEdge, otherStep] : facets.places[b]) {
      if (edge == otherEdge && std::abs(step - otherStep) == 1) return true;
    }
  }
  return false;
}

// The chords of the edges' polygons that no triangle uses, from each node to the next ones.
std::unordered_multimap<int, int> unusedChords(const Facets& facets, const std::unordered_set<uint64_t>& sides) {
  std::unordered_map<int, std::vector<std::pair<int, int>>> byEdge;  // the steps and nodes of each edge
  for (int node = 0; node < std::ssize(facets.places); ++node) {
    for (const auto& [edge, step] : facets.places[node]) byEdge[edge].emplace_back(step, node);
  }
  std::unordered_multimap<int, int> chords;
  for (auto& [edge, steps] : byEdge) {
    std::ranges::sort(steps);
    for (size_t i = 1; i < steps.size(); ++i) {
      const int a = steps[i - 1].second, b = steps[i].second;
      if (steps[i].first != steps[i - 1].first + 1 || sides.contains(sideKey(a, b)) || sides.contains(sideKey(b, a)))
        continue;
      chords.emplace(a, b);
      chords.emplace(b, a);
    }
  }
  return chords;
}

double twiceArea(const Facets& facets, int a, int b, int c) {
  return (facets.nodes[b].uv - facets.nodes[a].uv).Crossed(facets.nodes[c].uv - facets.nodes[a].uv);
}

// Counter-clockwise, or flat within rounding: the corners of a gap may lie in line.
bool isCounterClockwise(const Facets& facets, int a, int b, int c) {
  constexpr double kFlat = 1e-9;
  const gp_XY &p = facets.nodes[a].uv, &q = facets.nodes[b].uv, &r = facets.nodes[c].uv;
  const double longest = std::max({(q - p).SquareModulus(), (r - q).SquareModulus(), (p - r).SquareModulus()});
  return twiceArea(facets, a, b, c) > -kFlat * longest;
}

// Cuts a counter-clockwise polygon into triangles, one ear at a time; answers false where it finds no ear.
bool appendEars(Facets& facets, std::vector<int> polygon) {
  std::vector<Triangle> ears;
  while (polygon.size() > 3) {
    const size_t n = polygon.size();
    const auto isEar = [&](size_t i) {
      const int a = polygon[(i + n - 1) % n], b = polygon[i], c = polygon[(i + 1) % n];
      if (!isCounterClockwise(facets, a, b, c)) return false;
      return std::ranges::none_of(polygon, [&](int p) {
        return p != a && p != b && p != c && twiceArea(facets, a, b, p) > 0 && twiceArea(facets, b, c, p) > 0 &&
               twiceArea(facets, c, a, p) > 0;
      });
    };
    size_t ear = 0;
    while (ear < n && !isEar(ear)) ++ear;
    if (ear == n) return false;
    ears.push_back({polygon[(ear + n - 1) % n], polygon[ear], polygon[(ear + 1) % n]});
    polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (!isCounterClockwise(facets, polygon[0], polygon[1], polygon[2])) return false;
  ears.push_back({polygon[0], polygon[1], polygon[2]});
  facets.triangles.insert(facets.triangles.end(), ears.begin(), ears.end());
  return true;
}

// Where a loop touches another at a vertex, the nodes next to it on either loop may lie in line with it, and Open
// CASCADE's mesher leaves out the flat triangle between them. Such a gap shows as a side that leads from one edge to
// another with no triangle on its other side; from there the gap runs along chords that no triangle uses, back to the
// side's start. Fills each such gap.
void fillCorners(Facets& facets) {
  constexpr int kLongestGap = 64;
  std::unordered_set<uint64_t> sides;
  for (const auto& [a, b, c] : facets.triangles) {
    for (const auto& [from, to] : {std::pair(a, b), {b, c}, {c, a}}) sides.insert(sideKey(from, to));
  }
  std::unordered_multimap<int, int> chords = unusedChords(facets, sides);
  for (const auto& [a, b, c] : std::vector(facets.triangles)) {
    for (const auto& [from, to] : {std::pair(a, b), {b, c}, {c, a}}) {
      if (sides.contains(sideKey(to, from)) || isChord(facets, from, to)) continue;
      // The gap lies on the left of to -> from.
      std::vector<int> gap{to, from};
      while (gap.back() != to && std::ssize(gap) <= kLongestGap) {
        const auto [first, last] = chords.equal_range(gap.back());
        const auto next = std::find_if(first, last, [&](const auto& chord) { return chord.second != gap.end()[-2]; });
        if (next == last || std::distance(first, last) != (gap.size() == 2 ? 1 : 2)) break;
        gap.push_back(next->second);
      }
      if (gap.back() != to || gap.size() < 4) continue;
      gap.pop_back();
      if (!appendEars(facets, gap)) continue;
      for (size_t i = 0; i < gap.size(); ++i) {
        const int p = gap[i], q = gap[(i + 1) % gap.size()];
        sides.insert(sideKey(p, q));
        for (const int end : {p, q}) {
          const auto [first, last] = chords.equal_range(end);
          for (auto chord = first; chord != last;) {
            chord = chord->second == (end == p ? q : p) ? chords.erase(chord) : std::next(chord);
          }
        }
      }
    }
  }
}

// Whether two of the face's loops share a vertex, where `fillCorners` has gaps to look for.
bool hasLoopsThatTouch(const TopoDS_Face& face) {
  TopTools_MapOfShape earlier;
  for (const TopoDS_Wire& wire : wiresOf(face)) {
    const std::vector<TopoDS_Vertex> corners = verticesOf(wire);
    if (std::ranges::any_of(corners, [&](const TopoDS_Vertex& corner) { return earlier.Contains(corner); }))
      return true;
    for (const TopoDS_Vertex& corner : corners) earlier.Add(corner);
  }
  return false;
}

// Halves the inner side that exceeds the limits most, again and again. That side is the longest of both its triangles
// in the gauge's measure, so the new sides are shorter and the work ends.
class Refiner {
 public:
  Refiner(Facets& facets, const FacetGauge& gauge)
      : nodes_(facets.nodes),
        triangles_(facets.triangles),
        places_(facets.places),
        gauge_(gauge),
        generations_(nodes_.size()) {
    for (size_t i = 0; i < triangles_.size(); ++i) place(i, triangles_[i]);
    for (const auto& [a, b, c] : std::vector(triangles_)) {
      for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
        if (from > to) continue;
        flipIfBetter(from, to);
        examine(from, to);
      }
    }
  }

  // Stops once there are more triangles than `most`.
  void run(size_t most) {
    // Beside a side that cannot be brought within the limits, halving would go on for ever.
    constexpr int kMostGenerations = 40;
    while (!worst_.empty() && triangles_.size() <= most) {
      const auto [ratio, a, b] = worst_.top();
      worst_.pop();
      if (isInner(a, b) && std::max(generations_[a], generations_[b]) < kMostGenerations) split(a, b);
    }
    splitShortcuts();
  }

 private:
  // The triangle to the left of a directed side, and its third corner.
  struct Wing {
    size_t triangle;
    int tip;
  };

  bool isInner(int a, int b) const { return wings_.contains(sideKey(a, b)) && wings_.contains(sideKey(b, a)); }
  double excess(int a, int b) const { return gauge_.excess(nodes_[a], nodes_[b]); }

  void place(size_t index, Triangle triangle) {
    if (index == triangles_.size()) triangles_.emplace_back();
    triangles_[index] = triangle;
    for (int i = 0; i < 3; ++i) wings_.set(sideKey(triangle[i], triangle[(i + 1) % 3]), {index, triangle[(i + 2) % 3]});
  }

  std::pair<Wing, Wing> remove(int a, int b) { return {wings_.take(sideKey(a, b)), wings_.take(sideKey(b, a))}; }

  void examine(int a, int b) {
    const double ratio = isInner(a, b) ? excess(a, b) : 0;
    if (FacetGauge::isTooMuch(ratio)) worst_.emplace(ratio, a, b);
  }

  // A side that cuts a corner off the boundary, or joins two nodes of one edge past the nodes between them. The next
  // face may take the same shortcut across their common edge, and four facets would then meet in that side.
  void splitShortcuts() {
    for (size_t i = 0; i < triangles_.size(); ++i) {
      for (int k = 0; k < 3; ++k) {
        const int a = triangles_[i][k], b = triangles_[i][(k + 1) % 3], tip = triangles_[i][(k + 2) % 3];
        const bool cutsCorner = !isInner(b, tip) && !isInner(tip, a);
        if (isInner(a, b) && (cutsCorner || skipsAlongEdge(a, b) || skipsPastSmoothVertex(a, b))) bisect(a, b);
      }
    }
  }

  // The nodes of each edge's polygon, in steps along it.
  std::vector<std::vector<int>> edgeNodes() const {
    std::vector<std::vector<int>> nodes;
    for (int node = 0; node < std::ssize(places_); ++node) {
      for (const auto& [edge, step] : places_[node]) {
        if (std::ssize(nodes) <= edge) nodes.resize(edge + 1);
        if (std::ssize(nodes[edge]) <= step) nodes[edge].resize(step + 1, -1);
        nodes[edge][step] = node;
      }
    }
    return nodes;
  }

  // Whether the side joins nodes of two edges that run on smoothly through a vertex, past that vertex, as across the
  // top of a hyperbola that a vertex parts. That is a shortcut along one edge as much as a side within one.
  bool skipsPastSmoothVertex(int a, int b) const {
    constexpr double kSmoothestTurn = 0.9;  // the cosine of the angle between the chords at the vertex
    if (static_cast<size_t>(std::max(a, b)) >= places_.size()) return false;
    for (const auto& [edge, step] : places_[a]) {
      for (const auto& [otherEdge, otherStep] : places_[b]) {
        if (edge == otherEdge) continue;
        const std::vector<int>&one = edgeNodes_[edge], &other = edgeNodes_[otherEdge];
        for (const bool atStart : {true, false}) {
          const int vertex = atStart ? one.front() : one.back();
          const int stepToVertex = atStart ? step : std::ssize(one) - 1 - step;
          const auto onOther = std::ranges::find(other, vertex);
          if (vertex == a || vertex == b || vertex < 0 || onOther == other.end() || std::ssize(one) < 2) continue;
          const int otherAt = static_cast<int>(onOther - other.begin());
          if (otherAt != 0 && otherAt != std::ssize(other) - 1) continue;
          if (stepToVertex + std::abs(otherStep - otherAt) < 2) continue;
          const int before = one[atStart ? 1 : std::ssize(one) - 2];
          const int after = other[otherAt == 0 ? 1 : std::ssize(other) - 2];
          if (before < 0 || after < 0) continue;
          const gp_XY in = nodes_[vertex].uv - nodes_[before].uv, out = nodes_[after].uv - nodes_[vertex].uv;
          if (in * out > kSmoothestTurn * in.Modulus() * out.Modulus()) return true;
        }
      }
    }
    return false;
  }

  // Nodes that the refiner adds lie inside the face, on no edge.
  bool skipsAlongEdge(int a, int b) const {
    if (static_cast<size_t>(std::max(a, b)) >= places_.size()) return false;
    bool sameEdge = false;
    for (const auto& [edge, step] : places_[a]) {
      for (const auto& [otherEdge, otherStep] : places_[b]) {
        if (edge != otherEdge) continue;
        if (std::abs(step - otherStep) == 1) return false;
        sameEdge = true;
      }
    }
    return sameEdge;
  }

  // Answers the new node and the tips to the left and to the right of the side.
  std::array<int, 3> bisect(int a, int b) {
    const auto [left, right] = remove(a, b);
    const int middle = static_cast<int>(nodes_.size());
    nodes_.push_back(gauge_.between(nodes_[a], nodes_[b]));
    generations_.push_back(std::max(generations_[a], generations_[b]) + 1);
    place(left.triangle, {a, middle, left.tip});
    place(triangles_.size(), {middle, b, left.tip});
    place(right.triangle, {b, middle, right.tip});
    place(triangles_.size(), {middle, a, right.tip});
    return {middle, left.tip, right.tip};
  }

  void split(int a, int b) {
    const auto [middle, left, right] = bisect(a, b);
    for (const int other : {a, b, left, right}) examine(middle, other);
    for (const auto& [from, to] : {std::pair(b, left), {left, a}, {a, right}, {right, b}}) {
      flipIfBetter(from, to);
    }
  }

  // Slivers may tilt off a curved face, and halving alone would turn one into many. The flips spread to the right.
  void flipIfBetter(int a, int b) {
    if (!isInner(a, b) || !isBetterFlipped(a, b, wings_.find(sideKey(a, b))->tip, wings_.find(sideKey(b, a))->tip)) {
      return;
    }
    const auto [left, right] = remove(a, b);
    place(left.triangle, {left.tip, a, right.tip});
    place(right.triangle, {right.tip, b, left.tip});
    examine(left.tip, right.tip);
    flipIfBetter(a, right.tip);
    flipIfBetter(right.tip, b);
  }

  bool isBetterFlipped(int a, int b, int left, int right) const {
    const FacetNode &from = nodes_[a], &to = nodes_[b], &one = nodes_[left], &other = nodes_[right];
    if (from.freeAxis || to.freeAxis || one.freeAxis || other.freeAxis || wings_.contains(sideKey(left, right))) {
      return false;
    }
    const gp_XY diagonal = other.uv - one.uv;
    // Where a surface is pinched, a side that is short in space may reach far round it.
    if (diagonal.Modulus() > 4 * (to.uv - from.uv).Modulus()) return false;
    const auto angleAt = [&](const FacetNode& tip) {
      return angle_between(fromOcct(from.point) - fromOcct(tip.point), fromOcct(to.point) - fromOcct(tip.point));
    };
    if (diagonal.Crossed(from.uv - one.uv) >= 0 || diagonal.Crossed(to.uv - one.uv) <= 0) return false;
    return angleAt(one) + angleAt(other) > std::numbers::pi + 1e-6 &&
           excess(left, right) <= std::max(1.0, excess(a, b));
  }

  std::vector<FacetNode>& nodes_;
  std::vector<Triangle>& triangles_;
  const std::vector<std::vector<EdgePlace>>& places_;
  const FacetGauge& gauge_;
  std::vector<int> generations_;  // how many halvings led to each node
  std::vector<std::vector<int>> edgeNodes_ = edgeNodes();
  FlatTable<Wing> wings_;
  std::priority_queue<std::tuple<double, int, int>> worst_;
};

// A node without a normal of its own, such as an apex, appears once for each of its triangles.
void append(const Facets& facets, const FacetGauge& gauge, bool reversed, LINKED_MESH& mesh) {
  const auto addNode = [&](const gp_Pnt& point, const gp_XYZ& normal) {
    mesh.nodes.push_back({fromOcct(point), normalise(fromOcct(gp_Vec(reversed ? normal.Reversed() : normal)))});
    return static_cast<int>(mesh.nodes.size() - 1);
  };
  std::vector<int> indices(facets.nodes.size(), -1);
  for (const Triangle& triangle : facets.triangles) {
    Triangle& polygon = mesh.polygons.emplace_back();
    for (int i = 0; i < 3; ++i) {
      const FacetNode& node = facets.nodes[triangle[i]];
      int& index = indices[triangle[i]];
      if (node.normal.SquareModulus() == 0) {
        const FacetNode across =
            gauge.between(facets.nodes[triangle[(i + 1) % 3]], facets.nodes[triangle[(i + 2) % 3]]);
        index = addNode(node.point, gauge.normalTowards(node, across));
      } else if (index < 0) {
        index = addNode(node.point, node.normal);
      }
      polygon[reversed ? 2 - i : i] = index;
    }
  }
}

}  // namespace

bool appendFacets(const TopoDS_Face& meshed, const FacetLimits& limits, const EdgePolygons& polygons, FacetTally& tally,
                  LINKED_MESH& mesh) {
  TopLoc_Location location;
  const Handle(Poly_Triangulation)& triangulation = BRep_Tool::Triangulation(meshed, location);
  if (!triangulation || triangulation->NbTriangles() == 0) return false;

  const FacetGauge gauge(meshed, limits);
  Facets facets = facetsOf(meshed, triangulation, location, polygons, gauge);
  if (hasLoopsThatTouch(meshed)) fillCorners(facets);
  if (!gauge.isLenient()) Refiner(facets, gauge).run(tally.left());
  if (tally.take(facets.triangles.size())) append(facets, gauge, meshed.Orientation() == TopAbs_REVERSED, mesh);
  return true;
}

}  // namespace kernel
