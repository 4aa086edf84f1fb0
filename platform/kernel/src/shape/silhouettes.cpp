#include "shape/silhouettes.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRepTopAdaptor_MapOfShapeTool.hxx>
#include <BRepTopAdaptor_Tool.hxx>
#include <BRepTopAdaptor_TopolTool.hxx>
#include <Geom2d_Curve.hxx>

#include "runtime/errors.h"
#include "shape/knot_patches.h"
#include "shape/span_cached_surface.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Samples each way over a face's parameter box, to see which ways its normal turns.
constexpr int kSamples = 24;
// A normal this nearly square to the line of sight turns neither way.
constexpr double kSquare = 1e-3;

// Planes, cylinders, cones and spheres have their silhouettes in closed form; others are traced.
bool hasTracedSilhouette(const TopoDS_Face& face) {
  return BRepAdaptor_Surface(face, false).GetType() >= GeomAbs_Torus;
}

// +1 where the face's normal points towards the eye, -1 where it points away, 0 where it is nearly square to the line
// of sight or the point lies off the face.
int facingAt(const BRepAdaptor_Surface& surface, BRepTopAdaptor_FClass2d& domain, const gp_Pnt2d& uv,
             const Viewpoint& viewpoint) {
  if (domain.Perform(uv) != TopAbs_IN) return 0;
  gp_Pnt point;
  gp_Vec du, dv;
  surface.D1(uv.X(), uv.Y(), point, du, dv);
  const gp_Vec normal = du.Crossed(dv);
  const double facing = normal.Dot(viewpoint.towardEye(point));
  if (std::abs(facing) <= kSquare * normal.Magnitude()) return 0;
  return facing > 0 ? 1 : -1;
}

// Whether the face's normal, sampled over the face, points towards the eye at one sample and away from it at the
// next, so that a silhouette must cross the face between them. Neighbours lie on the same side of every edge, a seam
// included, so no edge on the outline can take the silhouette's place.
bool turnsBothWays(const TopoDS_Face& face, const Viewpoint& viewpoint) {
  if (!hasTracedSilhouette(face)) return false;
  const BRepAdaptor_Surface surface(face);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  BRepTopAdaptor_FClass2d domain(face, Precision::PConfusion());
  const auto at = [&](int i, int j) {
    return gp_Pnt2d(std::lerp(u0, u1, (i + 0.5) / kSamples), std::lerp(v0, v1, (j + 0.5) / kSamples));
  };
  std::vector<int> facing(kSamples * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) facing[i * kSamples + j] = facingAt(surface, domain, at(i, j), viewpoint);
  }
  const auto turns = [&](int i, int j, int di, int dj) {
    if (facing[i * kSamples + j] * facing[(i + di) * kSamples + j + dj] >= 0) return false;
    const gp_Pnt2d middle((at(i, j).XY() + at(i + di, j + dj).XY()) / 2);
    return domain.Perform(middle) == TopAbs_IN;
  };
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      if ((i + 1 < kSamples && turns(i, j, 1, 0)) || (j + 1 < kSamples && turns(i, j, 0, 1))) return true;
    }
  }
  return false;
}

// The silhouettes that the outliner finds on each knot patch of the face, moved onto the face. The patches keep the
// surface's parameters, so each line's parameter curve holds on the face as it is.
std::vector<TopoDS_Edge> silhouettesOnPatches(const TopoDS_Face& face, const Viewpoint& viewpoint) {
  std::vector<TopoDS_Edge> found;
  for (const TopoDS_Face& patch : knotPatchesOf(face)) {
    HLRTopoBRep_OutLiner outliner(patch);
    BRepTopAdaptor_MapOfShapeTool tools;
    tools.Bind(patch, BRepTopAdaptor_Tool(new SpanCachedSurface(patch), Precision::PConfusion()));
    outliner.Fill(viewpoint.projector(), tools, 0);
    const HLRTopoBRep_Data& lines = outliner.DataStructure();
    if (!lines.FaceHasIntL(patch)) continue;
    for (const TopoDS_Shape& line : lines.FaceIntL(patch)) {
      TopoDS_Edge edge = TopoDS::Edge(line);
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) path = BRep_Tool::CurveOnSurface(edge, patch, first, last);
      if (!path) continue;
      BRep_Builder().UpdateEdge(edge, path, face, BRep_Tool::Tolerance(edge));
      found.push_back(edge);
    }
  }
  return found;
}

// A face's domain with nothing in it, on which the outliner traces no silhouette.
class EmptyDomain : public BRepTopAdaptor_TopolTool {
 public:
  using BRepTopAdaptor_TopolTool::BRepTopAdaptor_TopolTool;
  void Init() override {}
  Standard_Boolean More() override { return false; }
  void InitVertexIterator() override {}
  Standard_Boolean MoreVertex() override { return false; }
  TopAbs_State Classify(const gp_Pnt2d&, Standard_Real, Standard_Boolean) override { return TopAbs_OUT; }
  // The fewest samples in search of a silhouette; each of them lies outside.
  Standard_Integer NbSamplesU() override { return 2; }
  Standard_Integer NbSamplesV() override { return 2; }
  Standard_Integer NbSamples() override { return 4; }
};

// A face's surface as the outliner samples it on a face where it traces nothing. The outliner samples a spline
// surface by its knots, in thousands of points on a face of many spans, only to learn the mean size of its normal;
// told of no knots within, it samples a few.
class SparselySampledSurface : public BRepAdaptor_Surface {
 public:
  using BRepAdaptor_Surface::BRepAdaptor_Surface;
  Standard_Integer NbUKnots() const override { return 2; }
  Standard_Integer NbVKnots() const override { return 2; }
};

// On a spline face of many spans the outliner follows the silhouette slowly, and at times only in part or not at all;
// the knot patches give all of it. These tools leave such faces to them.
BRepTopAdaptor_MapOfShapeTool toolsTracingNoFaceOfManySpans(const TopoDS_Shape& shape) {
  BRepTopAdaptor_MapOfShapeTool tools;
  for (const TopoDS_Face& face : facesOf(shape)) {
    if (!hasManySpans(face)) continue;
    BRepTopAdaptor_Tool tool(new SparselySampledSurface(face), Precision::PConfusion());
    tool.SetTopolTool(new EmptyDomain(tool.GetSurface()));
    tools.Bind(face, tool);
  }
  return tools;
}

// The face of the outlined shape that was made from `face`: the same, or a copy with its edges split.
TopoDS_Face outlinedFaceOf(const TopoDS_Face& face, HLRTopoBRep_OutLiner& lines) {
  for (const TopoDS_Face& made : facesOf(lines.OutLinedShape())) {
    if (made.IsSame(face) || lines.DataStructure().NewSOldS(made).IsSame(face)) return made;
  }
  return {};
}

bool holdsAnyOf(const TopoDS_Wire& wire, const TopTools_ListOfShape& lines) {
  for (const TopoDS_Edge& edge : edgesOf(wire)) {
    for (const TopoDS_Shape& line : lines) {
      if (edge.IsSame(line)) return true;
    }
  }
  return false;
}

// Puts the silhouettes on the face in place of any that the outliner traced there.
void replaceSilhouettes(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& silhouettes,
                        HLRTopoBRep_OutLiner& outliner) {
  TopoDS_Face made = outlinedFaceOf(face, outliner);
  require(!made.IsNull(), API_FAILED, "a face was lost in tracing silhouettes");
  HLRTopoBRep_Data& lines = outliner.DataStructure();
  TopTools_ListOfShape& internal = lines.AddIntL(face);
  made.Free(true);
  for (const TopoDS_Wire& wire : wiresOf(made)) {
    if (holdsAnyOf(wire, internal)) BRep_Builder().Remove(made, wire);
  }
  internal.Clear();
  TopoDS_Wire wire;
  BRep_Builder().MakeWire(wire);
  for (const TopoDS_Edge& silhouette : silhouettes) {
    const TopoDS_Edge inside = TopoDS::Edge(silhouette.Oriented(TopAbs_INTERNAL));
    BRep_Builder().Add(wire, inside);
    internal.Append(inside);
    lines.AddOldS(inside, face);
  }
  BRep_Builder().Add(made, wire);
}

}  // namespace

Handle(HLRTopoBRep_OutLiner) outlinedShape(const TopoDS_Shape& shape, const Viewpoint& viewpoint) {
  const Handle(HLRTopoBRep_OutLiner) outliner = new HLRTopoBRep_OutLiner(shape);
  // The algorithm outlines a shape left unfilled with tools that it keeps for hiding; filled here, they are made twice.
  if (std::ranges::none_of(facesOf(shape), hasTracedSilhouette)) return outliner;
  BRepTopAdaptor_MapOfShapeTool tools = toolsTracingNoFaceOfManySpans(shape);
  outliner->Fill(viewpoint.projector(), tools, 0);
  for (const TopoDS_Face& face : facesOf(shape)) {
    const HLRTopoBRep_Data& lines = outliner->DataStructure();
    const bool manySpans = hasManySpans(face);
    if (!manySpans && lines.FaceHasIntL(face) && !lines.FaceIntL(face).IsEmpty()) continue;
    const std::vector<TopoDS_Edge> silhouettes =
        manySpans ? silhouettesOnPatches(face, viewpoint) : std::vector<TopoDS_Edge>();
    if (silhouettes.empty()) {
      require(!turnsBothWays(face, viewpoint), API_INVALID_RESULT,
              "the silhouette of a curved face could not be traced");
      continue;
    }
    replaceSilhouettes(face, silhouettes, *outliner);
  }
  return outliner;
}

}  // namespace kernel
