/*
 * Decides whether the result of a modelling algorithm may be used, and fails with
 * API_INVALID_RESULT if not. requireSound checks faces, then edges outside faces, then solids, and
 * passes over faces and solids that the input already had. A face that fails the strict check gets
 * a second, more lenient one on a copy. The tolerances are judged last, over the whole result,
 * including what came from the input.
 */
#include "shape/validity.h"

#include <algorithm>
#include <unordered_map>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>

#include "geometry/occt_geometry.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

constexpr double kLoosestShareOfSize = 2e-3;
constexpr double kCuspAngle = 1e-2;
constexpr double kCrossingPerMiss = 10;
constexpr double kAlwaysTight = 1e-6;
// Up to this many holes a face is checked whole.
constexpr int kFewHoles = 4;

void requireValid(bool holds, const char* text) { require(holds, API_INVALID_RESULT, text); }

// The wire with the largest box counts as the outer one and stays whatever `leaveOut` says. The
// face is turned forward for both reading and adding, so the wires keep their orientations.
template <class LeaveOut>
TopoDS_Shape withoutHoles(const TopoDS_Shape& face, LeaveOut leaveOut) {
  const TopoDS_Shape forward = face.Oriented(TopAbs_FORWARD);
  const std::vector<TopoDS_Wire> wires = wiresOf(forward);
  std::vector<double> sizes;
  for (const TopoDS_Wire& wire : wires) sizes.push_back(roughBoxOf(wire).diagonal());
  const double largest = *std::ranges::max_element(sizes);
  TopoDS_Shape reduced = forward.EmptyCopied();
  for (size_t i = 0; i < wires.size(); ++i) {
    if (sizes[i] == largest || !leaveOut(wires[i])) BRep_Builder().Add(reduced, wires[i]);
  }
  return reduced;
}

// The check compares every two wires of a face, so the holes that the input had already are left out.
TopoDS_Shape withoutKnownHoles(const TopoDS_Face& face, const TopTools_IndexedMapOfShape& known) {
  // The extra one is the outer wire: five wires are checked whole, while from six on the known
  // holes go. A hole with even one new edge stays.
  if (face.NbChildren() <= kFewHoles + 1 || known.IsEmpty()) return face;
  const auto isKnown = [&](const TopoDS_Edge& edge) { return known.Contains(edge); };
  return withoutHoles(face, [&](const TopoDS_Wire& hole) { return std::ranges::all_of(edgesOf(hole), isKnown); });
}

// The check takes a hole that touches another wire in a cusp to cross it, however wide the vertex is.
TopoDS_Shape withoutTouchingHoles(const TopoDS_Shape& face, const std::vector<TopoDS_Vertex>& cusps) {
  TopTools_IndexedDataMapOfShapeListOfShape wiresAt;
  TopExp::MapShapesAndUniqueAncestors(face, TopAbs_VERTEX, TopAbs_WIRE, wiresAt);
  TopTools_IndexedMapOfShape touching;
  for (const TopoDS_Vertex& cusp : cusps) {
    const TopTools_ListOfShape& wires = wiresAt.FindFromKey(cusp);
    // A cusp within a single wire is no contact between wires, so it removes nothing.
    if (wires.Size() < 2) continue;
    for (const TopoDS_Shape& wire : wires) touching.Add(wire);
  }
  return withoutHoles(face, [&](const TopoDS_Wire& hole) { return touching.Contains(hole); });
}

// The vertices that two edges leave in the same direction.
std::vector<TopoDS_Vertex> cuspsOf(const TopoDS_Shape& face) {
  std::vector<TopoDS_Vertex> cusps;
  std::unordered_map<const TopoDS_TShape*, std::vector<gp_Vec>> leaving;
  for (const TopoDS_Edge& edge : edgesOf(face)) {
    if (BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve path(edge);
    // The derivative at the last vertex is negated so that both directions point away from their
    // vertex. Where one edge smoothly continues another, they are opposite and make no cusp; where
    // both leave along (1, 0, 0), they do.
    for (const auto& [vertex, direction] : {std::pair(TopExp::FirstVertex(edge), path.DN(path.FirstParameter(), 1)),
                                            std::pair(TopExp::LastVertex(edge), -path.DN(path.LastParameter(), 1))}) {
      std::vector<gp_Vec>& others = leaving[vertex.TShape().get()];
      const auto runsAlong = [&way = direction](const gp_Vec& other) {
        return parallel(fromOcct(other), fromOcct(way), kCuspAngle);
      };
      if (std::ranges::any_of(others, runsAlong)) cusps.push_back(vertex);
      others.push_back(direction);
    }
  }
  return cusps;
}

// Edges that miss their vertex by a little cross each other outside it, and well outside where they touch in a cusp.
// That does no harm.
bool isValidFace(const TopoDS_Shape& face) {
  if (BRepCheck_Analyzer(face).IsValid()) return true;
  // Widening the vertices would alter the result itself, so it is done on a copy, which shares the
  // geometry.
  const TopoDS_Shape copy = BRepBuilderAPI_Copy(face, false).Shape();
  const double reach = kLoosestShareOfSize * roughBoxOf(copy).diagonal();
  for (const TopoDS_Vertex& vertex : verticesOf(copy)) {
    const double miss = BRep_Tool::Tolerance(vertex);
    // With a box diagonal of 50 the reach is 0.1: a tolerance of 0.001 grows to 0.01, one of 0.05
    // stops at 0.1. UpdateVertex never lowers a tolerance, so one beyond the reach stays.
    if (miss > Precision::Confusion()) BRep_Builder().UpdateVertex(vertex, std::min(reach, kCrossingPerMiss * miss));
  }
  const std::vector<TopoDS_Vertex> cusps = cuspsOf(copy);
  for (const TopoDS_Vertex& cusp : cusps) BRep_Builder().UpdateVertex(cusp, reach);
  return BRepCheck_Analyzer(withoutTouchingHoles(copy, cusps)).IsValid();
}

// Every edge of a closed, evenly oriented shell is used as often one way as the other.
bool isWatertight(const TopoDS_Shell& shell) {
  // The map's keys ignore orientation, so all uses of an edge share one count. An edge between two
  // faces gives +1 and -1, as does a seam within one face; the rim of an open sheet is left with 1
  // or -1.
  NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> balances;
  for (TopExp_Explorer edges(shell, TopAbs_EDGE); edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    int* balance = balances.ChangeSeek(edge);
    if (!balance) balance = balances.Bound(edge, 0);
    *balance += (edge.Orientation() == TopAbs_FORWARD) - (edge.Orientation() == TopAbs_REVERSED);
  }
  return std::all_of(balances.cbegin(), balances.cend(), [](int balance) { return balance == 0; });
}

void requireSoundSolid(const TopoDS_Solid& solid) {
  for (const TopoDS_Face& face : facesOf(solid)) {
    requireValid(face.Orientation() == TopAbs_FORWARD || face.Orientation() == TopAbs_REVERSED,
                 "a face lies inside a solid");
  }
  int outerShells = 0;
  double volume = 0;
  // A shell that faces outwards has a positive volume, a cavity a negative one. A cube of 1000
  // with a cavity of 8 gives one outer shell and 992; a cavity turned the wrong way would count as
  // a second outer shell and fail.
  for (const TopoDS_Shell& shell : shellsOf(solid)) {
    requireValid(isWatertight(shell), "a solid is not closed");
    const double enclosed = roughVolumeOf(shell);
    outerShells += enclosed > 0;
    volume += enclosed;
  }
  requireValid(outerShells == 1 && volume > 0, "a solid is inside out");
}

}  // namespace

// Looking at vertices is enough, as Open CASCADE keeps a vertex at least as loose as its edges,
// and these as their faces. Without vertices the answer is 0.
double loosestToleranceOf(const TopoDS_Shape& shape) {
  double loosest = 0;
  for (TopExp_Explorer vertices(shape, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
    loosest = std::max(loosest, BRep_Tool::Tolerance(TopoDS::Vertex(vertices.Current())));
  }
  return loosest;
}

void requireTight(const TopoDS_Shape& shape) {
  const double loosest = loosestToleranceOf(shape);
  if (loosest <= kAlwaysTight) return;
  // The rough box includes the tolerances.
  const double size = roughBoxOf(shape).diagonal() - 2 * std::sqrt(3.0) * loosest;
  // A shape of size 100 may have tolerances up to 0.2.
  requireValid(loosest <= kLoosestShareOfSize * size, "vertices, edges and faces lie too far apart");
}

void requireSound(const TopoDS_Shape& result, const TopoDS_Shape& input) {
  requireValid(!result.IsNull(), "the algorithm gave no shape");
  TopTools_IndexedMapOfShape known;
  // Without an input nothing is known, and every face and solid is checked.
  if (!input.IsNull()) TopExp::MapShapes(input, known);
  for (const TopoDS_Face& face : facesOf(result)) {
    if (known.Contains(face)) continue;
    requireValid(isValidFace(withoutKnownHoles(face, known)), "a face is not valid");
  }
  for (TopExp_Explorer edges(result, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
    requireValid(BRepCheck_Analyzer(edges.Current()).IsValid(), "an edge is not valid");
  }
  for (const TopoDS_Solid& solid : solidsOf(result)) {
    if (!known.Contains(solid)) requireSoundSolid(solid);
  }
  requireTight(result);
}

}  // namespace kernel
