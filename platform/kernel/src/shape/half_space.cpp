#include "shape/half_space.h"

#include <BOPTools_AlgoTools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp_Face.hxx>
#include <IntTools_Context.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>

#include "shape/general_fuse.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

class Sides {
 public:
  Sides(const TopoDS_Shape& sheet, const Handle(BRepTools_History) & history) : sheet_(sheet) {
    TopExp::MapShapesAndAncestors(sheet, TopAbs_EDGE, TopAbs_FACE, facesAt_);
    TopExp::MapShapesAndAncestors(sheet, TopAbs_VERTEX, TopAbs_FACE, facesAt_);
    for (const TopoDS_Face& face : facesOf(sheet)) {
      sheetFaceOf_.Bind(face, face);
      for (const TopoDS_Shape& piece : history->Modified(face)) sheetFaceOf_.Bind(piece, face);
    }
  }

  // What lies in the sheet itself belongs to the half-space.
  bool isBehind(const TopoDS_Shape& piece) const {
    if (piece.ShapeType() == TopAbs_SOLID) {
      if (const std::optional<bool> behind = sideOfCut(piece)) return *behind;
    }
    return sheetFaceOf_.IsBound(piece) || heightOf(pointIn(piece)) < Precision::Confusion();
  }

 private:
  // A solid behind the sheet has the sheet's normal where the sheet bounds it.
  std::optional<bool> sideOfCut(const TopoDS_Shape& solid) const {
    std::optional<bool> behind;
    for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
      const TopoDS_Shape* original = sheetFaceOf_.Seek(faces.Current());
      if (!original) continue;
      const bool agrees = !BOPTools_AlgoTools::IsSplitToReverse(faces.Current(), *original, context_);
      require(faces.Current().Orientation() != TopAbs_INTERNAL && behind.value_or(agrees) == agrees, BOOLEAN_FAILED,
              "the sheet does not cut right through the solid");
      behind = agrees;
    }
    return behind;
  }

  gp_Pnt pointIn(const TopoDS_Shape& piece) const {
    if (piece.ShapeType() == TopAbs_EDGE) {
      const BRepAdaptor_Curve path(TopoDS::Edge(piece));
      return path.Value((path.FirstParameter() + path.LastParameter()) / 2);
    }
    gp_Pnt point;
    gp_Pnt2d uv;
    require(BOPTools_AlgoTools3D::PointInFace(facesOf(piece).front(), point, uv, context_) == 0, BOOLEAN_FAILED,
            "a face has no inside");
    return point;
  }

  // Along the sheet's normal at its nearest point.
  double heightOf(const gp_Pnt& point) const {
    const BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), sheet_);
    require(distance.IsDone() && distance.NbSolution() > 0, BOOLEAN_FAILED, "the side of the sheet cannot be told");
    const gp_Pnt foot = distance.PointOnShape2(1);
    const TopoDS_Shape support = distance.SupportOnShape2(1);
    TopTools_ListOfShape faces;
    support.ShapeType() == TopAbs_FACE ? void(faces.Append(sheetFaceOf_(support)))
                                       : void(faces = facesAt_.FindFromKey(support));
    gp_Vec outwards;
    for (const TopoDS_Shape& face : faces) outwards += normalOf(TopoDS::Face(face), foot);
    return outwards.Dot(gp_Vec(foot, point)) / faces.Extent();
  }

  static gp_Vec normalOf(const TopoDS_Face& face, const gp_Pnt& point) {
    const gp_Pnt2d uv = ShapeAnalysis_Surface(BRep_Tool::Surface(face)).ValueOfUV(point, Precision::Confusion());
    gp_Pnt there;
    gp_Vec normal;
    BRepGProp_Face(face).Normal(uv.X(), uv.Y(), there, normal);
    return normal.Magnitude() > gp::Resolution() ? normal.Normalized() : normal;
  }

  TopoDS_Shape sheet_;
  TopTools_IndexedDataMapOfShapeListOfShape facesAt_;
  TopTools_DataMapOfShapeShape sheetFaceOf_;
  Handle(IntTools_Context) context_ = new IntTools_Context;
};

}  // namespace

Modelled trimmedBySheet(const TopoDS_Shape& shape, const TopoDS_Shape& sheet, bool keepBehind) {
  BRepAlgoAPI_Splitter splitter;
  runOnOperands(splitter, shape, sheet);
  const Sides sides(sheet, splitter.History());
  std::vector<TopoDS_Shape> kept;
  const TopAbs_ShapeEnum kind = hasAny(shape, TopAbs_SOLID)  ? TopAbs_SOLID
                                : hasAny(shape, TopAbs_FACE) ? TopAbs_FACE
                                                             : TopAbs_EDGE;
  for (const TopoDS_Shape& piece : subShapes<TopoDS_Shape>(splitter.Shape(), kind)) {
    if (sides.isBehind(piece) == keepBehind) kept.push_back(piece);
  }
  return {compoundOf(kept), historyOf(splitter.History())};
}

}  // namespace kernel
