#include <algorithm>

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>

#include "edit/carving.h"
#include "edit/edits.h"
#include "edit/heirs.h"
#include "edit/rehearsal.h"
#include "edit/result_checks.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

void finish(BODY* body, const Twin& twin, BRepFilletAPI_LocalOperation& algorithm, std::span<EDGE* const> edges) {
  for (const EDGE* edge : edges) {
    for (const TopoDS_Shape& piece : twin.piecesOf(edge)) {
      require(algorithm.Contour(TopoDS::Edge(piece)) > 0, BLEND_FAILED, "an edge cannot be blended");
    }
  }
  // Open CASCADE crashes at the ends of some blends, even at plain corners of three faces.
  require(survivesRehearsal([&] { algorithm.Build(); }, std::chrono::minutes(1)), BLEND_FAILED,
          "the ends of the blend cannot be made");
  algorithm.Build();
  require(algorithm.IsDone(), BLEND_FAILED, "the blend does not fit");
  const TopoDS_Shape& result = algorithm.Shape();
  requireSound(result);
  require(solidsOf(result).size() == solidsOf(twin.shape()).size(), BLEND_FAILED, "the blend opens the solid");
  requireUncrossed(result);
  adopt({{body, &twin}}, result, completedFromFaces(twin, result, modifiedBy(algorithm)));
}

// For each edge the coedge on its left, as its chain runs: the way of the chain's first edge in the list.
std::vector<const COEDGE*> leftCoedges(std::span<EDGE* const> edges) {
  std::vector<const COEDGE*> left, open;
  for (const EDGE* edge : edges)
    open.push_back(edge->coedge()->sense() == FORWARD ? edge->coedge() : edge->coedge()->partner());
  for (size_t reached = 0; !open.empty(); ++reached) {
    if (reached == left.size()) {
      left.push_back(open.front());
      open.erase(open.begin());
    }
    const COEDGE* link = left[reached];
    std::erase_if(open, [&](const COEDGE* other) {
      const bool follows = other->start() == link->end() || other->end() == link->start();
      const bool opposes = other->start() == link->start() || other->end() == link->end();
      if (follows || opposes) left.push_back(follows ? other : other->partner());
      return follows || opposes;
    });
  }
  return left;
}

TopoDS_Face pieceBeside(const Twin& twin, const FACE* face, const TopoDS_Shape& edge) {
  for (const TopoDS_Shape& piece : twin.piecesOf(face)) {
    const auto isTheEdge = [&](const TopoDS_Edge& own) { return own.IsSame(edge); };
    if (std::ranges::any_of(edgesOf(piece), isTheEdge)) return TopoDS::Face(piece);
  }
  sys_error(TOPOLOGY_BROKEN, "an edge does not bound its face");
}

void rollFillets(BODY* body, std::span<EDGE* const> edges, double radius) {
  const Twin twin = tidyTwinOf(body).alterableCopy();
  BRepFilletAPI_MakeFillet algorithm(twin.shape());
  for (const EDGE* edge : edges) {
    for (const TopoDS_Shape& piece : twin.piecesOf(edge)) {
      if (algorithm.Contour(TopoDS::Edge(piece)) == 0) algorithm.Add(radius, TopoDS::Edge(piece));
    }
  }
  finish(body, twin, algorithm, edges);
}

void rollChamfers(BODY* body, std::span<EDGE* const> edges, double leftRange, double rightRange) {
  const Twin twin = tidyTwinOf(body).alterableCopy();
  BRepFilletAPI_MakeChamfer algorithm(twin.shape());
  for (const COEDGE* left : leftCoedges(edges)) {
    for (const TopoDS_Shape& piece : twin.piecesOf(left->edge())) {
      if (algorithm.Contour(TopoDS::Edge(piece)) > 0) continue;
      algorithm.Add(leftRange, rightRange, TopoDS::Edge(piece), pieceBeside(twin, left->face(), piece));
    }
  }
  finish(body, twin, algorithm, edges);
}

}  // namespace

void blendEdges(BODY* body, std::span<EDGE* const> edges, double radius) {
  if (apiCall([&] { rollFillets(body, edges, radius); }).ok()) return;
  std::vector<BlendSection> sections;
  for (const EDGE* edge : edges) sections.push_back(filletSection(edge, radius));
  carveBlends(body, sections);
}

void chamferEdges(BODY* body, std::span<EDGE* const> edges, double leftRange, double rightRange) {
  if (apiCall([&] { rollChamfers(body, edges, leftRange, rightRange); }).ok()) return;
  std::vector<BlendSection> sections;
  for (const COEDGE* left : leftCoedges(edges)) sections.push_back({left, leftRange, rightRange, false});
  carveBlends(body, sections);
}

}  // namespace kernel::edit
