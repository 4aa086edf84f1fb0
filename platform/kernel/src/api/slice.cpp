#include "kernel/slice.h"

#include <algorithm>
#include <cmath>

#include <BOPAlgo_Builder.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepTools_ReShape.hxx>

#include "api/plane_argument.h"
#include "kernel/wires.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/general_fuse.h"
#include "shape/half_space.h"
#include "shape/measure.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

// Seams and poles are moved by this share of a turn when they have led the intersection astray.
constexpr double kTwist = 0.137;
// How far an edge of the cut may lie off the plane.
constexpr double kStrayShareOfSize = 1e-3;

bool liesOnBothSides(const TopoDS_Shape& face, const gp_Pln& flat, double margin) {
  SPAinterval heights;
  for (const TopoDS_Edge& edge : edgesOf(face)) {
    if (BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve path(edge);
    for (const double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const gp_Pnt point = path.Value(std::lerp(path.FirstParameter(), path.LastParameter(), fraction));
      heights |= SPAinterval(gp_Vec(flat.Location(), point).Dot(flat.Axis().Direction()));
    }
  }
  return heights.contains(-margin) && heights.contains(margin);
}

// Open CASCADE can overlook where a plane crosses a spline face, and calls the rest a result.
void requireFacesParted(const TopoDS_Shape& shape, const TopoDS_Face& blade, const BOPAlgo_Builder& builder) {
  const gp_Pln flat = BRepAdaptor_Surface(blade, false).Plane();
  const double margin = kStrayShareOfSize * roughBoxOf(shape).diagonal() + loosestToleranceOf(shape);
  const auto isUncut = [&](const TopoDS_Shape& piece) { return liesOnBothSides(piece, flat, margin); };
  for (const TopoDS_Face& face : facesOf(shape)) {
    const TopTools_ListOfShape* pieces = builder.Images().Seek(face);
    require(pieces ? std::none_of(pieces->begin(), pieces->end(), isUncut) : !isUncut(face), BOOLEAN_FAILED,
            "a face cannot be cut by the plane");
  }
}

// Where a face of a solid lies in the plane the area comes in pieces; the edges between them are left out.
std::vector<TopoDS_Edge> outlineOfCut(const TopoDS_Shape& shape, const TopoDS_Face& blade) {
  BRepAlgoAPI_BooleanOperation common;
  const TopoDS_Shape solids = compoundOf(solidsOf(shape));
  runBoolean(common, blade, solids, INTERSECTION);
  requireFacesParted(solids, blade, *common.Builder());
  const TopoDS_Shape area = compoundOf(facesOf(common.Shape()));
  requireSound(area);
  TopTools_IndexedDataMapOfShapeListOfShape uses;
  TopExp::MapShapesAndAncestors(area, TopAbs_EDGE, TopAbs_FACE, uses);
  for (const TopoDS_Edge& rim : edgesOf(blade)) {
    require(!uses.Contains(rim), BOOLEAN_FAILED, "the section reaches beyond the solid");
  }
  std::vector<TopoDS_Edge> outline = edgesOf(area);
  std::erase_if(outline, [&](const TopoDS_Edge& edge) {
    return edge.Orientation() == TopAbs_INTERNAL || uses.FindFromKey(edge).Extent() != 1;
  });
  return outline;
}

std::vector<TopoDS_Edge> outlineOfCut(const BODY* body, const TopoDS_Face& blade) {
  std::vector<TopoDS_Edge> outline;
  const outcome first = apiCall([&] { outline = outlineOfCut(twinOf(body).shape(), blade); });
  if (first.error_number() == API_TIMED_OUT) check_outcome(first);
  return first.ok() ? outline : outlineOfCut(twistedTwinOf(body, kTwist)->shape(), blade);
}

std::vector<TopoDS_Edge> crossings(const TopoDS_Shape& shape, const TopoDS_Face& blade) {
  if (!hasAny(shape, TopAbs_EDGE)) return {};
  BRepAlgoAPI_Splitter splitter;
  runOnOperands(splitter, shape, blade);
  requireFacesParted(shape, blade, *splitter.Builder());
  BRepAlgoAPI_Section section(*splitter.DSFiller());
  runOnOperands(section, shape, blade);
  return edgesOf(section.Shape());
}

TopoDS_Shape withoutSolids(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> rest;
  for (TopExp_Explorer faces(shape, TopAbs_FACE, TopAbs_SOLID); faces.More(); faces.Next()) {
    rest.push_back(faces.Current());
  }
  for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
    rest.push_back(edges.Current());
  }
  return compoundOf(rest);
}

bool isStraight(const TopoDS_Edge& edge) { return BRepAdaptor_Curve(edge).GetType() == GeomAbs_Line; }

// Where the solid's vertices lie off its faces, as on stored data written to few digits, the plane's crossings with
// neighbouring faces meet only within their tolerances, and a crossing near a vertex of the solid is taken at that
// vertex, off the plane. Each vertex moves to where a curved crossing ends, or else onto the plane, and the straight
// ones are drawn again from vertex to vertex, so that the outline closes and is flat wherever a straight piece meets
// it.
std::vector<TopoDS_Edge> closedUp(std::vector<TopoDS_Edge> edges, const gp_Pln& plane) {
  BRepTools_ReShape moves;
  const auto move = [&](const TopoDS_Vertex& vertex, const gp_Pnt& place) {
    moves.Replace(vertex, BRepBuilderAPI_MakeVertex(place).Vertex().Oriented(vertex.Orientation()));
  };
  for (const TopoDS_Edge& edge : edges) {
    if (isStraight(edge)) continue;
    const BRepAdaptor_Curve path(edge);
    for (const TopoDS_Vertex& vertex : verticesOf(edge)) {
      if (!moves.IsRecorded(vertex)) move(vertex, path.Value(BRep_Tool::Parameter(vertex, edge)));
    }
  }
  for (const TopoDS_Edge& edge : edges) {
    for (const TopoDS_Vertex& vertex : verticesOf(edge)) {
      if (moves.IsRecorded(vertex)) continue;
      const gp_Pnt place = BRep_Tool::Pnt(vertex);
      const gp_Vec normal(plane.Axis().Direction());
      move(vertex, place.Translated(normal * -normal.Dot(gp_Vec(plane.Location(), place))));
    }
  }
  for (TopoDS_Edge& edge : edges) {
    edge = TopoDS::Edge(moves.Apply(edge));
    if (!isStraight(edge)) continue;
    TopoDS_Vertex first, last;
    TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), first, last);
    if (BRepBuilderAPI_MakeEdge straight(first, last); straight.IsDone())
      edge = TopoDS::Edge(straight.Edge().Oriented(edge.Orientation()));
  }
  return edges;
}

Held<BODY> wireOf(std::vector<TopoDS_Edge> edges, const TopoDS_Face& blade) {
  std::erase_if(edges, BRep_Tool::Degenerated);
  if (edges.empty()) return nullptr;
  return adoptNew(compoundOf(closedUp(std::move(edges), BRepAdaptor_Surface(blade).Plane())), {.merge = true});
}

Held<BODY> sliceOf(const BODY* body, const TopoDS_Face& blade) {
  const TopoDS_Shape shape = twinOf(body).shape();
  std::vector<TopoDS_Edge> edges = crossings(withoutSolids(shape), blade);
  if (!hasAny(shape, TopAbs_SOLID)) return wireOf(edges, blade);
  std::ranges::copy(outlineOfCut(body, blade), std::back_inserter(edges));
  if (!edges.empty()) return wireOf(edges, blade);
  Held<BODY> contact = wireOf(crossings(shape, blade), blade);
  return contact && !api_closed_wire(contact.get()).ok() ? std::move(contact) : nullptr;
}

}  // namespace

outcome api_planar_slice(BODY* body, const SPAposition& point, const SPAunit_vector& normal, BODY*& slice) {
  slice = nullptr;
  return apiCall([&] {
    requireAlive(body);
    requirePlane(point, normal);
    const Held<BODY> inWorld = copyOf(body);
    changeTransform(inWorld.get(), {});
    const SPAbox box = roughBoxOf(twinOf(inWorld.get()).shape());
    if (box.empty() || !box.extent_along(point, normal).enlarged(SPAresabs).contains(0)) return;
    slice = sliceOf(inWorld.get(), bladeFor(box, point, normal)).release();
  });
}
