#include "operations/face_edits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "attributes/appearance.h"
#include "geometry/body_space.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "kernel/local_operations.h"
#include "kernel/query.h"
#include "mv/db/color.h"
#include "mv/ge/plane.h"
#include "runtime/messages.h"
#include "runtime/owned.h"

namespace {

constexpr double kTaperBoxFactor = 50;
constexpr double kAngleTolerance = 1e-10;

// A face is first moved by `shift`, and then tapered along `direction`.
struct Taper {
  MvGeVector3d direction;
  MvGeVector3d shift;
};

// The outward normal of the loop's face at a point of it, in the world.
MvGeVector3d outwardNormalAt(const LOOP& loop, const SPAposition& point, const BODY* body) {
  const FACE* face = loop.face();
  const SPAunit_vector normal = face->geometry()->equation().point_outdir(point);
  return vectorBodyToWorld(toHost(face->sense() == FORWARD ? normal : -normal), body);
}

// In the world, through the first corner of the loop whose two chords do not lie on one line, facing out as the face
// does there. A planar face whose chords all lie on a line, as an arc and its chord do, gives its own plane; a curved
// one gives nothing.
std::optional<MvGePlane> cornerPlaneOf(const LOOP& loop, const BODY* body) {
  const auto chord = [&](const COEDGE* coedge) {
    return vectorBodyToWorld(toHost(coedge->end_pos() - coedge->start_pos()), body);
  };
  const std::vector<COEDGE*> ring = loop.coedges();
  for (size_t i = 0; i < ring.size(); ++i) {
    const COEDGE *in = ring[i], *out = ring[(i + 1) % ring.size()];
    const MvGeVector3d along = chord(in), onwards = chord(out);
    if (along.isZeroLength() || onwards.isZeroLength() || along.isParallelTo(onwards)) continue;
    MvGeVector3d normal = along.crossProduct(onwards);
    // The chords turn the other way at a concave corner, and in a mirroring placement.
    if (normal.dotProduct(outwardNormalAt(loop, out->start_pos(), body)) < 0) normal = -normal;
    return MvGePlane(pointBodyToWorld(toHost(out->end_pos()), body), normal.normal());
  }
  if (!is_planar_face(loop.face())) return {};
  const SPAposition corner = loop.start()->start_pos();
  return MvGePlane(pointBodyToWorld(toHost(corner), body), outwardNormalAt(loop, corner, body));
}

// The draft vector as a face in that plane takes it. A face that leans against the vector is shifted as well.
Taper taperOf(const MvGePlane& plane, const MvGePoint3d& basePoint, const MvGeVector3d& draftVector,
              double draftAngle) {
  const MvGeVector3d normal = plane.normal();
  const double angle = normal.angleTo(draftVector);
  const bool leans = !isEqualWithTol(angle, kHalfPi, kAngleTolerance) && !isEqualWithTol(angle, 0, kAngleTolerance);

  // From the base point to where the draft line pierces the plane.
  MvGeVector3d toPlane;
  if (!normal.isPerpendicularTo(draftVector)) {
    toPlane = draftVector * (-plane.signedDistanceTo(basePoint) / normal.dotProduct(draftVector));
  }
  const bool pierces = basePoint + toPlane != basePoint;
  const MvGeVector3d draft = pierces ? toPlane : draftVector;

  Taper taper{draft.orthoProject(normal)};
  if (taper.direction.isZeroLength()) return {draft};
  if (leans && (pierces || angle < kHalfPi)) {
    taper.shift = normal * (-std::tan(kHalfPi - angle) * std::tan(draftAngle) * normal.dotProduct(draft));
  }
  return taper;
}

bool taperFace(FACE* face, const Taper& taper, const MvGePoint3d& basePoint, double draftAngle, const BoxCorners& box) {
  const SPAtransf shift = translate_transf(toKernel(taper.shift));
  if (!taper.shift.isZeroLength() && !api_move_faces({&face, 1}, shift, box.low, box.high).ok()) return false;
  return succeededOrReported(api_taper_faces({&face, 1}, toKernel(basePoint + taper.shift),
                                             toUnitVector(taper.direction), draftAngle, box.low, box.high));
}

using EdgeColors = std::vector<std::pair<EDGE*, MvCmColor>>;

EdgeColors takeEdgeColors(std::span<FACE* const> faces) {
  EdgeColors colors;
  for (const FACE* face : faces) {
    for (EDGE* edge : entities_of<EDGE>(face)) {
      if (MvCmColor color; getEntityColor(edge, color) == Mvad::eOk) colors.emplace_back(edge, color);
      removeAttribKind(edge, AttribKind::kAnyColor);
    }
  }
  return colors;
}

}  // namespace

bool taperBodyFaces(BODY* body, std::span<FACE* const> faces, const MvGePoint3d& basePoint,
                    const MvGeVector3d& draftVector, double draftAngle) {
  // All are worked out first: a face that has gone along with a smooth neighbour must not be tapered twice over.
  std::vector<std::pair<FACE*, Taper>> tapers;
  for (FACE* face : faces) {
    const LOOP* loop = face->loop();
    if (!loop || !loop->start()) continue;
    // A ring of one coedge, such as a circle, has no corner: its face tapers along the draft vector itself.
    if (loop->start()->next() == loop->start()) {
      tapers.emplace_back(face, Taper{draftVector});
      continue;
    }
    const std::optional<MvGePlane> plane = cornerPlaneOf(*loop, body);
    if (!plane) return false;
    tapers.emplace_back(face, taperOf(*plane, basePoint, draftVector, draftAngle));
  }

  const BoxCorners box = grownBox(body, kTaperBoxFactor);
  for (const auto& [face, taper] : tapers) {
    // A face must not stay shifted when its taper fails, so the two steps are tried on a copy first.
    if (!taper.shift.isZeroLength()) {
      const Owned<BODY> trial = copyBody(body);
      ENTITY_LIST originals, copies;
      api_get_faces(body, originals);
      api_get_faces(trial.get(), copies);
      if (!taperFace(entity_cast<FACE>(copies[originals.lookup(face)]), taper, basePoint, draftAngle, box))
        return false;
    }
    if (!taperFace(face, taper, basePoint, draftAngle, box)) return false;
  }
  return true;
}

bool removeBodyFaces(BODY* body, std::span<FACE* const> faces) {
  const SPAposition low = entityBox(body).low(), high = grownBox(body, 1).high;
  const EdgeColors colors = takeEdgeColors(faces);
  // The walls of a pocket or a groove can only go together.
  if (faces.size() > 1 && api_remove_faces(faces, low, high).ok()) return true;

  // The floor of a hole has gone with its wall.
  const auto remove = [&](FACE* face) {
    return face->is_lost() || succeededOrReported(api_remove_faces({&face, 1}, low, high));
  };
  if (std::ranges::all_of(faces, remove)) return true;

  for (const auto& [edge, color] : colors) {
    if (!edge->is_lost()) setEntityColor(edge, color);
  }
  return false;
}
