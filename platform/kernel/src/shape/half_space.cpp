/*
 * Splits a shape along a sheet of faces and keeps the pieces on one side of it, behind meaning
 * against the sheet's normals. A flat sheet that proves to be the solid's own cross-section is
 * first replaced by a large plane face; any other sheet is used as the splitting tool itself. Both
 * ways run the splitter and then sort its pieces by side, so the sorting relies on the splitter's
 * history to recognise what became of the sheet's faces. For solids, an incomplete cut is refused
 * before any piece is sorted.
 */
#include "shape/half_space.h"

#include <BOPAlgo_Builder.hxx>
#include <BOPTools_AlgoTools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp_Face.hxx>
#include <IntTools_Context.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <gp_Pln.hxx>

#include "geometry/occt_geometry.h"
#include "shape/carriers.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Tells the side of each piece after the split. It needs the history of the same run that made the
// pieces, or the cut faces would not be recognised.
class Sides {
 public:
  Sides(const TopoDS_Shape& sheet, const Handle(BRepTools_History) & history) : sheet_(sheet) {
    TopExp::MapShapesAndAncestors(sheet, TopAbs_EDGE, TopAbs_FACE, facesAt_);
    TopExp::MapShapesAndAncestors(sheet, TopAbs_VERTEX, TopAbs_FACE, facesAt_);
    // An unsplit face has no entry under Modified, so each face is also bound to itself. Lookups
    // ignore orientation, while the stored face keeps the one it has in the sheet.
    for (const TopoDS_Face& face : facesOf(sheet)) {
      sheetFaceOf_.Bind(face, face);
      for (const TopoDS_Shape& piece : history->Modified(face)) sheetFaceOf_.Bind(piece, face);
    }
  }

  // What lies in the sheet itself belongs to the half-space.
  bool isBehind(const TopoDS_Shape& piece) const {
    // The cut faces settle a solid's side without measuring. Only a solid that no sheet face
    // bounds goes on to the distance test, and as it lies wholly to one side, any point of it will
    // do.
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
      // With a sheet at z = 3 facing up, the lower part of a box has an upward cap there, which
      // agrees, so it is behind; the upper part's cap faces down.
      const bool agrees = !BOPTools_AlgoTools::IsSplitToReverse(faces.Current(), *original, context_);
      // An internal face has the same solid on both its sides, so the sheet ends within it. Faces
      // that disagree would put one solid on both sides.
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
    // The nearest point may fall on an edge or vertex, where one face's normal alone could give
    // the wrong sign. The normals of all faces meeting there are summed instead.
    TopTools_ListOfShape faces;
    support.ShapeType() == TopAbs_FACE ? void(faces.Append(sheetFaceOf_(support)))
                                       : void(faces = facesAt_.FindFromKey(support));
    gp_Vec outwards;
    for (const TopoDS_Shape& face : faces) outwards += normalOf(TopoDS::Face(face), foot);
    // With normals (0,0,1) and (1,0,0) at a shared edge and a point (-1,0,3) from the foot, the
    // sum gives 2 and the height is 1, so the point is in front.
    return outwards.Dot(gp_Vec(foot, point)) / faces.Extent();
  }

  static gp_Vec normalOf(const TopoDS_Face& face, const gp_Pnt& point) {
    const gp_Pnt2d uv = ShapeAnalysis_Surface(BRep_Tool::Surface(face)).ValueOfUV(point, Precision::Confusion());
    gp_Pnt there;
    gp_Vec normal;
    BRepGProp_Face(face).Normal(uv.X(), uv.Y(), there, normal);
    // Normals are made unit length so that each face counts alike, however its surface is
    // parametrised. A vanishing one cannot be normalised and adds next to nothing.
    return normal.Magnitude() > gp::Resolution() ? normal.Normalized() : normal;
  }

  TopoDS_Shape sheet_;
  TopTools_IndexedDataMapOfShapeListOfShape facesAt_;
  TopTools_DataMapOfShapeShape sheetFaceOf_;
  Handle(IntTools_Context) context_ = new IntTools_Context;
};

// Open CASCADE passes over a piece of the sheet whose edges it has not found on the solid's faces.
void requireAllCutsMade(const TopoDS_Shape& sheet, BRepAlgoAPI_Splitter& splitter) {
  const Handle(IntTools_Context) context = new IntTools_Context;
  const std::vector<TopoDS_Solid> solids = solidsOf(splitter.Shape());
  TopTools_IndexedMapOfShape used;
  TopExp::MapShapes(splitter.Shape(), TopAbs_FACE, used);
  const auto requireOutside = [&](const TopoDS_Shape& piece) {
    gp_Pnt point;
    gp_Pnt2d uv;
    if (used.Contains(piece) || BOPTools_AlgoTools3D::PointInFace(TopoDS::Face(piece), point, uv, context) != 0) return;
    for (const TopoDS_Solid& solid : solids) {
      // Only a point strictly inside counts: a piece that merely touches the solid's skin has
      // nothing to cut.
      require(BOPTools_AlgoTools::ComputeState(point, solid, mergingTolerance(), context) != TopAbs_IN, BOOLEAN_FAILED,
              "the sheet does not cut right through the solid");
    }
  };
  for (const TopoDS_Face& face : facesOf(sheet)) {
    // Only faces that were split have images; any other is tested whole.
    const TopTools_ListOfShape* pieces = splitter.Builder()->Images().Seek(face);
    pieces ? void(std::for_each(pieces->begin(), pieces->end(), requireOutside)) : requireOutside(face);
  }
}

Modelled piecesOnSide(BRepAlgoAPI_Splitter& splitter, const TopoDS_Shape& sheet, bool keepBehind) {
  const TopoDS_Shape& shape = splitter.Arguments().First();
  // The highest kind present decides what is sorted, so a solid's own faces and edges are not
  // sorted separately.
  const TopAbs_ShapeEnum kind = hasAny(shape, TopAbs_SOLID)  ? TopAbs_SOLID
                                : hasAny(shape, TopAbs_FACE) ? TopAbs_FACE
                                                             : TopAbs_EDGE;
  if (kind == TopAbs_SOLID) requireAllCutsMade(sheet, splitter);
  const Sides sides(sheet, splitter.History());
  std::vector<TopoDS_Shape> kept;
  for (const TopoDS_Shape& piece : subShapes<TopoDS_Shape>(splitter.Shape(), kind)) {
    if (sides.isBehind(piece) == keepBehind) kept.push_back(piece);
  }
  return {compoundOf(kept), historyOf(splitter.History())};
}

// The plane of all the sheet's faces, with their normal.
std::optional<gp_Pln> planeOf(const TopoDS_Shape& sheet) {
  std::optional<gp_Pln> common;
  for (const TopoDS_Face& face : facesOf(sheet)) {
    const BRepAdaptor_Surface surface(face, false);
    if (surface.GetType() != GeomAbs_Plane) return {};
    const gp_Ax3 frame = surface.Plane().Position();
    // A left-handed frame turns the surface normal against its axis, and a reversed face turns it
    // once more. With both, the axis direction stands.
    const bool forward = frame.Direct() == (face.Orientation() == TopAbs_FORWARD);
    const gp_Dir normal = forward ? frame.Direction() : frame.Direction().Reversed();
    if (!common) common = gp_Pln(frame.Location(), normal);
    if (!normal.IsEqual(common->Axis().Direction(), SPAresnor) ||
        common->Distance(frame.Location()) > mergingTolerance())
      return {};
  }
  return common;
}

// Compares area and centroid, not outlines. For an area of 200 the areas may differ by 0.02.
bool coverSameArea(const TopoDS_Shape& one, const TopoDS_Shape& other) {
  constexpr double kAccuracy = 1e-4;
  const GProp_GProps a = areaPropertiesOf(one), b = areaPropertiesOf(other);
  return std::abs(a.Mass() - b.Mass()) <= kAccuracy * a.Mass() &&
         a.CentreOfMass().Distance(b.CentreOfMass()) <= kAccuracy * roughBoxOf(one).diagonal();
}

// A sheet that is the solid's own section has every edge on a face, and only as closely as it was computed. The
// plane beyond it makes the same cut reliably. Nothing for any other sheet.
std::optional<Modelled> trimmedByOwnSection(const TopoDS_Shape& shape, const TopoDS_Shape& sheet, bool keepBehind) {
  const SPAbox box = roughBoxOf(shape);
  const std::optional<gp_Pln> flat = hasAny(shape, TopAbs_SOLID) ? planeOf(sheet) : std::nullopt;
  // A section cannot reach beyond the shape it cuts, so a much larger sheet is ruled out before
  // the costly split.
  if (!flat || roughBoxOf(sheet).diagonal() > 2 * box.diagonal()) return {};
  const TopoDS_Face blade = bladeFor(box, fromOcct(flat->Location()), fromOcct(flat->Axis().Direction()));
  BRepAlgoAPI_Splitter splitter;
  runOnOperands(splitter, shape, blade);
  const TopTools_ListOfShape cut = splitter.History()->Modified(blade);
  // The plane may cut more than the sheet does. Where a sheet of area 10 crosses one arm of a U
  // and the plane cuts both, the areas are 10 and 20, and the sheet itself must be used.
  if (cut.IsEmpty() || !coverSameArea(sheet, compoundOf(cut))) return {};

  Modelled result = piecesOnSide(splitter, blade, keepBehind);
  // Callers know the sheet, not the blade, so the cut faces are reported as coming from the
  // sheet's first face. The list is captured by value because the function outlives the splitter.
  result.history = [cut, first = facesOf(sheet).front(), rest = result.history](const TopoDS_Shape& source) {
    return source.IsSame(first) ? cut : rest(source);
  };
  return result;
}

}  // namespace

TopoDS_Face bladeFor(const SPAbox& box, const SPAposition& point, const SPAunit_vector& normal) {
  // Moves the box's middle onto the plane. For a box from 0 to 10 each way and the plane z = 3,
  // (5,5,5) becomes (5,5,3), and a reach of about 17.3 carries the square past the box on every
  // side.
  const SPAposition centre = box.mid() - normal * ((box.mid() - point) % normal);
  const double reach = box.diagonal();
  return BRepBuilderAPI_MakeFace(gp_Pln(toOcct(centre), toOcct(normal)), -reach, reach, -reach, reach);
}

Modelled trimmedBySheet(const TopoDS_Shape& shape, const TopoDS_Shape& sheet, bool keepBehind) {
  if (std::optional<Modelled> result = trimmedByOwnSection(shape, sheet, keepBehind)) return *result;
  BRepAlgoAPI_Splitter splitter;
  runOnOperands(splitter, shape, sheet);
  return piecesOnSide(splitter, sheet, keepBehind);
}

}  // namespace kernel
