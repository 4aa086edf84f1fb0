/*
 * Tells how two bodies meet, as a whole and face by face. A copy of the first body is brought into
 * the second's space and the two are intersected. The pieces left of each body's faces are
 * recorded with the faces that use them, and a piece found in both records is a meeting of two
 * faces. The overall type then follows from what the intersection contains, how its volume or area
 * compares with the first body's, and the face pairs.
 */
#include "kernel/clash.h"

#include <algorithm>
#include <map>

#include <BOPAlgo_Builder.hxx>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"

using namespace kernel;

namespace {

// The relative shortfall at which a body still counts as inside: of a volume of 1000, a common
// part above 999.9 is enough.
constexpr double kMeasureAccuracy = 1e-4;

// For each piece that the intersection has left of a body's faces, and for its edges and vertices: the positions of
// the faces that use it, and how often. An edge that a face uses twice runs through the inside of that face.
using Uses = NCollection_DataMap<TopoDS_Shape, std::map<int, int>, TopTools_ShapeMapHasher>;

// Positions count the faces in the order of entities_of, which is how the caller turns them back
// into faces.
Uses usesOf(const BODY* body, const TopTools_DataMapOfShapeListOfShape& splits) {
  Uses uses;
  int position = 0;
  const auto note = [&](const TopoDS_Shape& piece) {
    for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
      for (TopExp_Explorer parts(piece, type); parts.More(); parts.Next()) {
        if (!uses.IsBound(parts.Current())) uses.Bind(parts.Current(), {});
        // The map ignores orientation, so a seam met once each way adds up to 2. An internal edge
        // is met once but has the face on both sides, hence the 2 at one go.
        uses(parts.Current())[position] += parts.Current().Orientation() == TopAbs_INTERNAL ? 2 : 1;
      }
    }
  };
  for (const FACE* face : entities_of<FACE>(body)) {
    for (const TopoDS_Shape& whole : twinOf(body).piecesOf(face)) {
      const TopTools_ListOfShape* pieces = splits.Seek(whole);
      // A face that the intersection did not split has no entry, and stands for itself.
      pieces ? void(std::for_each(pieces->begin(), pieces->end(), note)) : note(whole);
    }
    ++position;
  }
  return uses;
}

clash_type meetingIn(const TopoDS_Shape& shared, bool insideBoth) {
  if (shared.ShapeType() == TopAbs_FACE) return CLASH_FACES_COINCIDE;
  return shared.ShapeType() == TopAbs_EDGE && insideBoth ? CLASH_FACES_CROSS : CLASH_TOUCHING;
}

std::map<std::pair<int, int>, clash_type> meetingsOf(const Uses& first, const Uses& second) {
  std::map<std::pair<int, int>, clash_type> meetings;
  for (Uses::Iterator shared(first); shared.More(); shared.Next()) {
    if (!second.IsBound(shared.Key())) continue;
    for (const auto& [one, oneCount] : shared.Value()) {
      for (const auto& [other, otherCount] : second(shared.Key())) {
        clash_type& known = meetings[{one, other}];
        const clash_type here = meetingIn(shared.Key(), oneCount > 1 && otherCount > 1);
        // A pair of faces may share several pieces, and the strongest meeting is kept. Coincidence
        // is tested by itself, so it wins wherever its enumerator stands in the order.
        known = known == CLASH_FACES_COINCIDE || here == CLASH_FACES_COINCIDE ? CLASH_FACES_COINCIDE
                                                                              : std::max(known, here);
      }
    }
  }
  return meetings;
}

// Only the first body is tested for being inside. If the first has volume 1000 and the second, of
// volume 8, lies within it, the common part is 8 and the answer is an overlap. A solid whose
// common part with the other body is only a sheet also overlaps. Without a common face, only a
// crossing pair makes an overlap, as with two sheets that cut through each other.
clash_type typeOf(const TopoDS_Shape& first, const TopoDS_Shape& common, const std::vector<face_clash>& pairs) {
  if (hasAny(common, TopAbs_FACE)) {
    const bool isSolid = hasAny(first, TopAbs_SOLID);
    const auto measure = isSolid ? volumeOf : areaOf;
    const bool isInside =
        isSolid == hasAny(common, TopAbs_SOLID) && measure(common) > (1 - kMeasureAccuracy) * measure(first);
    return !isInside ? CLASH_BODIES_OVERLAP : pairs.empty() ? CLASH_BODY_INSIDE : CLASH_BODY_INSIDE_TOUCHING;
  }
  if (std::ranges::find(pairs, CLASH_FACES_CROSS, &face_clash::type) != pairs.end()) return CLASH_BODIES_OVERLAP;
  return pairs.empty() ? CLASH_NONE : CLASH_TOUCHING;
}

}  // namespace

outcome api_clash_bodies(BODY* first, BODY* second, body_clash& clash) {
  clash = {};
  return apiCall([&] {
    requireAlive(first);
    requireAlive(second);
    const std::vector<FACE*> firstFaces = entities_of<FACE>(first), secondFaces = entities_of<FACE>(second);
    require(!firstFaces.empty() && !secondFaces.empty(), API_BAD_ARGUMENT, "a body has no faces");
    // The copy takes the second body's transform so that both twins share one space, and the
    // caller's body stays unmoved. The positions found on the copy index firstFaces below, so the
    // copy must list its faces in the same order.
    const Held<BODY> near = copyOf(first);
    changeTransform(near.get(), get_owner_transf(second));

    BRepAlgoAPI_BooleanOperation common;
    runBoolean(common, twinOf(near.get()).shape(), twinOf(second).shape(), INTERSECTION);
    const TopTools_DataMapOfShapeListOfShape& splits = common.Builder()->Images();
    std::vector<face_clash> pairs;
    for (const auto& [faces, type] : meetingsOf(usesOf(near.get(), splits), usesOf(second, splits))) {
      pairs.push_back({firstFaces[faces.first], secondFaces[faces.second], type});
    }
    clash = {typeOf(twinOf(near.get()).shape(), common.Shape(), pairs), pairs};
  });
}
