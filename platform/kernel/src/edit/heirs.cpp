/*
 * Extends a history of faces to edges and vertices. Each face of the result is first bound to the
 * entity of the twin's face that it comes from. Edges and vertices of both shapes are then grouped
 * by the set of entities that meet at them, and groups with equal sets are matched.
 */
#include "edit/heirs.h"

#include <algorithm>
#include <map>
#include <set>

#include <BRepAdaptor_Curve.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>

#include "shape/sub_shapes.h"

namespace kernel::edit {
namespace {

using Faces = std::set<const TOPOLOGY*>;

gp_Pnt middleOf(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_VERTEX) return BRep_Tool::Pnt(TopoDS::Vertex(shape));
  const BRepAdaptor_Curve path(TopoDS::Edge(shape));
  // Halfway by parameter, which need not be halfway by length.
  return path.Value((path.FirstParameter() + path.LastParameter()) / 2);
}

// The edges or vertices of a shape, by the faces that meet at them.
std::map<Faces, std::vector<TopoDS_Shape>> byFaces(const TopoDS_Shape& shape, TopAbs_ShapeEnum type,
                                                   const Twin& faces) {
  TopTools_IndexedDataMapOfShapeListOfShape users;
  TopExp::MapShapesAndUniqueAncestors(shape, type, TopAbs_FACE, users);
  std::map<Faces, std::vector<TopoDS_Shape>> groups;
  for (int i = 1; i <= users.Extent(); ++i) {
    Faces meeting;
    // Pieces of one old face share its entity, so an edge between two of them has a set of one.
    for (const TopoDS_Shape& face : users(i)) meeting.insert(faces.entityOf(face));
    groups[meeting].push_back(users.FindKey(i));
  }
  return groups;
}

}  // namespace

History completedFromFaces(const Twin& twin, const TopoDS_Shape& result, const History& faceHistory) {
  const auto heirs = std::make_shared<TopTools_DataMapOfShapeListOfShape>();
  const auto bequeath = [&](const TopoDS_Shape& piece, const TopoDS_Shape& heir) {
    (heirs->IsBound(piece) ? heirs->ChangeSeek(piece) : heirs->Bound(piece, {}))->Append(heir);
  };
  Twin resultFaces;
  for (const TopoDS_Face& piece : facesOf(twin.shape())) {
    // The old piece is bound as well, so that a face which comes through as it was is known
    // without an entry in the history.
    resultFaces.bind(twin.entityOf(piece), piece);
    for (const TopoDS_Shape& heir : faceHistory(piece)) {
      resultFaces.bind(twin.entityOf(piece), heir);
      bequeath(piece, heir);
    }
  }
  for (TopAbs_ShapeEnum type : {TopAbs_EDGE, TopAbs_VERTEX}) {
    const auto before = byFaces(twin.shape(), type, twin);
    for (const auto& [faces, shapes] : byFaces(result, type, resultFaces)) {
      // Faces that did not meet before have made something new here, which descends from nothing.
      if (!before.contains(faces)) continue;
      for (const TopoDS_Shape& heir : shapes) {
        const auto distance = [middle = middleOf(heir)](const TopoDS_Shape& piece) {
          return middleOf(piece).Distance(middle);
        };
        // If the same two faces met at two edges whose middles are 1 and 9 away, the first is the
        // ancestor. One piece may get several heirs, another none.
        bequeath(std::ranges::min(before.at(faces), {}, distance), heir);
      }
    }
  }
  // The function shares ownership of the map, which must outlive this call. A piece without heirs
  // gets an empty list.
  return [heirs](const TopoDS_Shape& piece) {
    return heirs->IsBound(piece) ? heirs->Find(piece) : TopTools_ListOfShape();
  };
}

}  // namespace kernel::edit
