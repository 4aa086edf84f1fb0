#include "kernel/slice.h"

#include <BRepAlgoAPI_Section.hxx>

#include "api/errors.h"
#include "api/plane_argument.h"
#include "kernel/wires.h"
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

// Where a face of a solid lies in the plane the area comes in pieces; the edges between them are left out.
std::vector<TopoDS_Edge> outlineOfCut(const TopoDS_Shape& shape, const TopoDS_Face& blade) {
  BRepAlgoAPI_BooleanOperation common;
  runBoolean(common, blade, compoundOf(solidsOf(shape)), INTERSECTION);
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
  BRepAlgoAPI_Section section;
  section.Approximation(true);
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

Held<BODY> wireOf(std::vector<TopoDS_Edge> edges) {
  std::erase_if(edges, BRep_Tool::Degenerated);
  return edges.empty() ? nullptr : adoptNew(compoundOf(edges), {.merge = true});
}

Held<BODY> sliceOf(const BODY* body, const TopoDS_Face& blade) {
  const TopoDS_Shape shape = twinOf(body).shape();
  std::vector<TopoDS_Edge> edges = crossings(withoutSolids(shape), blade);
  if (!hasAny(shape, TopAbs_SOLID)) return wireOf(edges);
  std::ranges::copy(outlineOfCut(body, blade), std::back_inserter(edges));
  if (!edges.empty()) return wireOf(edges);
  Held<BODY> contact = wireOf(crossings(shape, blade));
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
