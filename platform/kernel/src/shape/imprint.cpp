#include "shape/imprint.h"

#include <algorithm>
#include <cmath>

#include <BOPAlgo_Builder.hxx>
#include <BRepAlgoAPI_Splitter.hxx>

#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

namespace kernel {
namespace {

// As a share of the whole: more than this, and a piece of a face has been lost or doubled.
constexpr double kAreaSlack = 1e-5;

// The shells and wires, without the volumes, which must not be cut.
TopoDS_Compound skinOf(const TopoDS_Shape& shape) {
  TopoDS_Compound skin = compoundOf(shellsOf(shape));
  for (TopExp_Explorer wires(shape, TopAbs_WIRE, TopAbs_FACE); wires.More(); wires.Next()) {
    BRep_Builder().Add(skin, wires.Current());
  }
  return skin;
}

TopTools_ListOfShape piecesOf(const TopoDS_Shape& shape, const BOPAlgo_Builder& splits) {
  TopTools_ListOfShape pieces;
  const TopTools_ListOfShape* images = splits.Images().Seek(shape);
  images ? void(pieces = *images) : void(pieces.Append(shape));
  return pieces;
}

TopoDS_Shape withSplitSkin(const TopoDS_Shape& shape, const BOPAlgo_Builder& splits) {
  if (shape.ShapeType() != TopAbs_COMPOUND && shape.ShapeType() != TopAbs_SOLID) return piecesOf(shape, splits).First();
  TopoDS_Shape rebuilt = shape.EmptyCopied();
  for (TopoDS_Iterator parts(shape); parts.More(); parts.Next()) {
    BRep_Builder().Add(rebuilt, withSplitSkin(parts.Value(), splits));
  }
  return rebuilt;
}

// A wire that pierces a face leaves a vertex in it, for which the graph has no place.
void removePinpricks(TopoDS_Face face) {
  std::vector<TopoDS_Shape> pinpricks;
  for (TopExp_Explorer vertices(face, TopAbs_VERTEX, TopAbs_EDGE); vertices.More(); vertices.Next()) {
    pinpricks.push_back(vertices.Current());
  }
  for (const TopoDS_Shape& vertex : pinpricks) {
    face.Free(true);
    BRep_Builder().Remove(face, vertex);
  }
}

// The edges of the result along which the tool has an edge, or a face that leaves the blank. A seam of either is one
// of them only by chance.
TopTools_MapOfShape marksOf(const Twin& tool, const BOPAlgo_Builder& splits, const TopoDS_Shape& result) {
  TopTools_IndexedMapOfShape inResult;
  TopExp::MapShapes(result, inResult);
  TopTools_MapOfShape marks;
  const auto markEdgesOf = [&](const TopoDS_Shape& piece) {
    for (const TopoDS_Edge& edge : edgesOf(piece)) {
      if (inResult.Contains(edge)) marks.Add(edge);
    }
  };
  for (const TopoDS_Edge& edge : edgesOf(tool.shape())) {
    if (!tool.entityOf(edge)) continue;
    for (const TopoDS_Shape& piece : piecesOf(edge, splits)) markEdgesOf(piece);
  }
  for (const TopoDS_Face& face : facesOf(tool.shape())) {
    for (const TopoDS_Shape& piece : piecesOf(face, splits)) {
      if (!inResult.Contains(piece)) markEdgesOf(piece);
    }
  }
  return marks;
}

bool splitsAnEdge(const Twin& blank, const BOPAlgo_Builder& splits) {
  return std::ranges::any_of(edgesOf(blank.shape()), [&](const TopoDS_Edge& edge) {
    return blank.entityOf(edge) && piecesOf(edge, splits).Size() > 1;
  });
}

}  // namespace

void imprint(BODY* body, const Twin& blank, const Twin& tool) {
  BRepAlgoAPI_Splitter splitter;
  runOnOperands(splitter, skinOf(blank.shape()), skinOf(tool.shape()));
  const BOPAlgo_Builder& splits = *splitter.Builder();
  const TopoDS_Shape result = withSplitSkin(blank.shape(), splits);
  const TopTools_MapOfShape marks = marksOf(tool, splits, result);
  require(!marks.IsEmpty() || splitsAnEdge(blank, splits), API_BAD_ARGUMENT, "the tool leaves no mark on the body");

  std::ranges::for_each(facesOf(result), removePinpricks);
  requireSound(result, blank.shape());
  const double area = areaOf(blank.shape());
  require(std::abs(areaOf(result) - area) <= kAreaSlack * area, API_INVALID_RESULT, "a face was split wrongly");
  adopt({{body, &blank}}, result, historyOf(splitter.History()), {.marks = &marks});
}

}  // namespace kernel
