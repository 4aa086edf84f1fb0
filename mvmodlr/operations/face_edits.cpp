#include "operations/face_edits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "attributes/appearance.h"
#include "geometry/body_space.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "kernel/attrib.h"
#include "kernel/local_operations.h"
#include "kernel/query.h"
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
  const bool alongPlane = isEqualWithTol(angle, kHalfPi, kAngleTolerance);
  const bool leans = !alongPlane && !isEqualWithTol(angle, 0, kAngleTolerance);

  // From the base point to where the draft line pierces the plane. A face along the draft vector is not pierced: far
  // out, its corners round its normal off square to the vector by more than the vectors' tolerance, and a crossing so
  // far away would turn the draft to whichever side the rounding chose.
  MvGeVector3d toPlane;
  if (!alongPlane) {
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

struct FaceTaper {
  FACE* face;
  Taper taper;
};

// Where and how far the faces of one call are tapered.
struct TaperPlace {
  MvGePoint3d basePoint;
  double draftAngle;
  BoxCorners box;
};

bool taperFaces(std::span<FACE* const> faces, const Taper& taper, const TaperPlace& place, bool reportFailure) {
  const SPAtransf shift = translate_transf(toKernel(taper.shift));
  if (!taper.shift.isZeroLength() && !api_move_faces(faces, shift, place.box.low, place.box.high).ok()) return false;
  const outcome tapered = api_taper_faces(faces, toKernel(place.basePoint + taper.shift), toUnitVector(taper.direction),
                                          place.draftAngle, place.box.low, place.box.high);
  return reportFailure ? succeededOrReported(tapered) : tapered.ok();
}

// Shifts and tapers the faces of the run together. When that fails, the body is as it was.
bool taperRun(BODY* body, std::span<const FaceTaper> run, const TaperPlace& place, bool reportFailure) {
  std::vector<FACE*> faces;
  for (const FaceTaper& each : run) faces.push_back(each.face);
  const Taper& taper = run.front().taper;
  // The faces must not stay shifted when their taper fails, so the two steps are tried on a copy first.
  if (!taper.shift.isZeroLength()) {
    const Owned<BODY> trial = copyBody(body);
    ENTITY_LIST originals, copies;
    api_get_faces(body, originals);
    api_get_faces(trial.get(), copies);
    std::vector<FACE*> copied;
    for (FACE* face : faces) copied.push_back(entity_cast<FACE>(copies[originals.lookup(face)]));
    if (!taperFaces(copied, taper, place, reportFailure)) return false;
  }
  return taperFaces(faces, taper, place, reportFailure);
}

bool hasSmoothEdge(const FACE* face) { return std::ranges::any_of(entities_of<EDGE>(face), is_smooth_edge); }

bool isSameTaper(const Taper& a, const Taper& b) {
  return a.direction.normal() == b.direction.normal() && a.shift == b.shift;
}

// The face with its edges and vertices.
std::vector<ENTITY*> withBounds(FACE* face) {
  ENTITY_LIST found;
  api_get_entities(face, found, FACE_TYPE | EDGE_TYPE | VERTEX_TYPE);
  std::vector<ENTITY*> bounds;
  for (ENTITY* bound : found) bounds.push_back(bound);
  return bounds;
}

// Runs of consecutive faces that take the same taper, share no edge or vertex, and have no smooth edge along which the
// kernel could take a neighbour. Tapering a run at once makes what tapering its faces in turn makes, since no face of
// it changes a surface that another one meets.
std::vector<std::span<const FaceTaper>> runsOf(std::span<const FaceTaper> tapers) {
  std::vector<std::span<const FaceTaper>> runs;
  std::set<const ENTITY*> taken;
  size_t start = 0;
  bool startApart = false;
  for (size_t i = 0; i < tapers.size(); ++i) {
    const std::vector<ENTITY*> bounds = withBounds(tapers[i].face);
    const bool apart = !hasSmoothEdge(tapers[i].face);
    const bool joins = i > start && startApart && apart && isSameTaper(tapers[i].taper, tapers[start].taper) &&
                       std::ranges::none_of(bounds, [&](const ENTITY* bound) { return taken.contains(bound); });
    if (i > start && !joins) {
      runs.push_back(tapers.subspan(start, i - start));
      start = i;
      taken.clear();
    }
    if (start == i) startApart = apart;
    taken.insert(bounds.begin(), bounds.end());
  }
  if (start < tapers.size()) runs.push_back(tapers.subspan(start));
  return runs;
}

// Takes the colours off the edges of the faces, and can put them back: the same attributes, in their places.
class TakenEdgeColors {
 public:
  explicit TakenEdgeColors(std::span<FACE* const> faces) {
    std::set<const EDGE*> seen;
    for (const FACE* face : faces) {
      for (EDGE* edge : entities_of<EDGE>(face)) {
        if (seen.insert(edge).second) take(edge);
      }
    }
  }

  // On the edges that are left. Colours that do not go back are deleted with this.
  void putBack() {
    for (const auto& [edge, chain] : chains_) {
      if (edge->is_lost()) continue;
      std::set<const ATTRIB*> present;
      for (const ATTRIB* attribute = edge->attrib(); attribute; attribute = attribute->next())
        present.insert(attribute);
      // Moving each to the end of the chain in turn restores their order.
      for (ATTRIB* attribute : chain) {
        if (present.contains(attribute) || taken_.contains(attribute)) attribute->move(edge);
      }
    }
    for (Owned<ATTRIB>& color : colors_) {
      if (color->owner()) color.release();
    }
  }

 private:
  void take(EDGE* edge) {
    std::vector<ATTRIB*> chain;
    for (ATTRIB* attribute = edge->attrib(); attribute; attribute = attribute->next()) chain.push_back(attribute);
    for (ATTRIB* attribute : chain) {
      if (!attribMatchesKind(attribute, AttribKind::kAnyColor)) continue;
      attribute->unhook();
      taken_.insert(attribute);
      colors_.emplace_back(attribute);
    }
    chains_.emplace_back(edge, std::move(chain));
  }

  std::vector<std::pair<EDGE*, std::vector<ATTRIB*>>> chains_;
  std::set<const ATTRIB*> taken_;
  std::vector<Owned<ATTRIB>> colors_;
};

}  // namespace

bool taperBodyFaces(BODY* body, std::span<FACE* const> faces, const MvGePoint3d& basePoint,
                    const MvGeVector3d& draftVector, double draftAngle) {
  // All are worked out first: a face that has gone along with a smooth neighbour must not be tapered twice over.
  std::vector<FaceTaper> tapers;
  for (FACE* face : faces) {
    const LOOP* loop = face->loop();
    if (!loop || !loop->start()) continue;
    // A ring of one coedge, such as a circle, has no corner: its face tapers along the draft vector itself.
    if (loop->start()->next() == loop->start()) {
      tapers.push_back({face, {draftVector}});
      continue;
    }
    const std::optional<MvGePlane> plane = cornerPlaneOf(*loop, body);
    if (!plane) return false;
    tapers.push_back({face, taperOf(*plane, basePoint, draftVector, draftAngle)});
  }

  const TaperPlace place{basePoint, draftAngle, grownBox(body, kTaperBoxFactor)};
  for (const std::span<const FaceTaper> run : runsOf(tapers)) {
    // A run that fails goes face by face, which keeps the faces before the one that cannot be tapered.
    if (run.size() > 1 && taperRun(body, run, place, false)) continue;
    for (const FaceTaper& each : run) {
      if (!taperRun(body, {&each, 1}, place, true)) return false;
    }
  }
  return true;
}

bool removeBodyFaces(BODY* body, std::span<FACE* const> faces) {
  const SPAposition low = entityBox(body).low(), high = grownBox(body, 1).high;
  TakenEdgeColors colors(faces);
  // The walls of a pocket or a groove can only go together.
  if (faces.size() > 1 && api_remove_faces(faces, low, high).ok()) return true;

  // The floor of a hole has gone with its wall.
  const auto remove = [&](FACE* face) {
    return face->is_lost() || succeededOrReported(api_remove_faces({&face, 1}, low, high));
  };
  if (std::ranges::all_of(faces, remove)) return true;

  colors.putBack();
  return false;
}
