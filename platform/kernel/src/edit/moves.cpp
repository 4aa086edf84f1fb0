// Moving and tapering faces.

#include <algorithm>

#include <Precision.hxx>

#include "edit/edits.h"
#include "edit/fillet_faces.h"
#include "edit/neighbours.h"
#include "edit/resurface.h"
#include "kernel/query.h"
#include "runtime/errors.h"

namespace kernel::edit {
namespace {

// Gives the chosen faces new surfaces on a draft of the body and demands a sound result. An empty
// choice gives the draft as it is.
Draft withFacesChanged(BODY* body, std::span<FACE* const> faces,
                       const std::function<FaceChange(const FACE*)>& changeOf) {
  Draft draft(body);
  if (faces.empty()) return draft;
  resurface(draft.of(faces), changeOf);
  draft.requireSound();
  return draft;
}

// The offset that has the same effect as the motion, which it takes planar faces to have.
double equivalentOffset(std::span<FACE* const> faces, const SPAtransf& motion) {
  // Needs at least one face. A plane has the same normal everywhere, so the point does not matter,
  // and faces that are not planar are refused below.
  const double distance = motion.translation() % outwardNormal(faces.front(), {});
  const auto isOffsetAlike = [&](const FACE* face) {
    // A shift by (3, 0, 5) is an offset of 5 for a face that looks along z, as sliding a plane in
    // itself changes nothing. A face that looks the other way would need -5, so the two cannot go
    // together.
    return is_planar_face(face) && std::abs(motion.translation() % outwardNormal(face, {}) - distance) < SPAresabs;
  };
  const bool isShift = !motion.rotate() && !motion.reflect() && std::abs(motion.scaling() - 1) < SPAresnor;
  require(isShift && std::ranges::all_of(faces, isOffsetAlike), API_UNSUPPORTED, "the motion is no offset");
  return distance;
}

// The faces with those that continue them smoothly round the draft direction.
std::vector<FACE*> smoothWallThrough(std::span<FACE* const> faces, const SPAunit_vector& direction) {
  ENTITY_LIST wall;
  for (FACE* face : faces) wall.add(face);
  // The count is read anew each time, so faces added on the way are searched in turn. The list
  // ignores faces it already has, which ends the loop.
  for (int i = 0; i < wall.count(); ++i) {
    for (const COEDGE* coedge : entities_of<COEDGE>(wall[i])) {
      const auto* line = equation_of<straight>(coedge->edge());
      // Only straight edges that do not run largely across the draft direction lead on, so the
      // wall does not spread over a smooth rim at its top or bottom.
      if (line && !perpendicular(line->direction, direction, 0.5) && isSmooth(coedge->edge()))
        wall.add(faceAcross(coedge));
    }
  }
  return wall.array<FACE>();
}

// Whether the face is a fillet that has followed faces which have the draft angle.
bool isDraftedFillet(const FACE* face, const SPAunit_vector& direction, double angle) {
  return is_cylindrical_face(face) && isFillet(face) &&
         std::ranges::all_of(entities_of<EDGE>(face), [&](const EDGE* edge) {
           if (!is_linear_edge(edge)) return true;
           // A face drafted by 30 degrees has a normal whose part along the draft direction is
           // 0.5. One point will do, as a cylinder's normal is constant along a straight edge.
           return std::abs(outwardNormal(face, edge->start_pos()) % direction - std::sin(angle)) <
                  Precision::Confusion();
         });
}

void requireStillSmooth(std::span<FACE* const> faces, const Draft& draft) {
  for (const FACE* face : faces) {
    for (const EDGE* edge : entities_of<EDGE>(face)) {
      // Edges that were sharp before are not held to anything.
      require(!isSmooth(edge) || isSmooth(draft.of(edge)), EDIT_CANNOT_TAPER, "a smooth wall would get a crease");
    }
  }
}

}  // namespace

Draft withFacesMoved(BODY* body, std::span<FACE* const> faces, const SPAtransf& motion) {
  const auto moved = [&](const FACE* face) { return movedFace(face, motion); };
  // The offset is tried second and covers only pure shifts of planar faces that all move equally
  // far along their normals.
  return firstThatWorks({[&] { return withFacesChanged(body, faces, moved); },
                         [&] { return withFacesOffset(body, faces, equivalentOffset(faces, motion)); }});
}

Draft withFacesTapered(BODY* body, std::span<FACE* const> faces, const plane& draftPlane, double angle) {
  std::vector<FACE*> chosen(faces.begin(), faces.end());
  // These fillets already have the angle through the faces they followed, and are not tapered
  // themselves.
  std::erase_if(chosen, [&](const FACE* face) { return isDraftedFillet(face, draftPlane.normal, angle); });
  const auto tapered = [&](const FACE* face) { return taperedFace(face, draftPlane, angle); };
  const auto alone = [&] {
    Draft draft = withFacesChanged(body, chosen, tapered);
    // A crease makes this attempt fail, so that the next one can taper the smooth neighbours as
    // well.
    requireStillSmooth(chosen, draft);
    return draft;
  };
  const auto withTheirWall = [&] {
    return withFacesChanged(body, smoothWallThrough(chosen, draftPlane.normal), tapered);
  };
  return firstThatWorks({alone, withTheirWall});
}

}  // namespace kernel::edit
