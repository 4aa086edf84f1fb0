/*
 * Collects the points of a modeler body that a user might pick, choosing the collector by the kind
 * of body. The collectors for solids and regions gather corners and arc centres in a local array
 * in the body's own space, then convert that array and append it. Snap points go another way: they
 * are deduced from the number and type of the faces alone and need no vertices.
 */
#include "operations/key_points.h"

#include <optional>
#include <vector>

#include "geometry/body_queries.h"
#include "geometry/body_space.h"
#include "geometry/conversions.h"
#include "geometry/measures.h"
#include "kernel/query.h"

namespace {

std::optional<SPAposition> centreOf(const FACE* face) {
  if (const sphere* ball = equation_of<sphere>(face)) return ball->centre;
  if (const torus* ring = equation_of<torus>(face)) return ring->centre;
  return std::nullopt;
}

// The apex of the first face, when it is a cone that the second closes along one ellipse.
std::optional<SPAposition> apexOf(const FACE* side, const FACE* cap) {
  const cone* mantle = equation_of<cone>(side);
  // The kernel's cone type covers cylinders too, and these have no apex to ask for. A conical cap
  // is refused because either face could then claim the apex.
  if (!mantle || mantle->cylinder() || is_conical_face(cap)) return std::nullopt;
  const std::vector<EDGE*> rim = entities_of<EDGE>(cap);
  if (rim.size() != 1 || !is_elliptical_edge(rim.front())) return std::nullopt;
  return mantle->get_apex();
}

// Works by face count: a full sphere or torus is one face, a closed cone two. A frustum with two
// flat caps has three faces and yields nothing.
std::optional<SPAposition> snapPointOf(const std::vector<FACE*>& faces, OsnapMode mode) {
  if (faces.size() == 1 && mode == OsnapMode::kCenter) return centreOf(faces[0]);
  if (faces.size() == 2 && (mode == OsnapMode::kEnd || mode == OsnapMode::kNear)) {
    // Face order is not relied on. If neither face is conical, apexOf gets faces[1] as the side
    // and returns nothing.
    return is_conical_face(faces[0]) ? apexOf(faces[0], faces[1]) : apexOf(faces[1], faces[0]);
  }
  return std::nullopt;
}

}  // namespace

Mvad::ErrorStatus collectSolidKeyPoints(BODY* body, MvGePoint3dArray& points) {
  if (!is_closed_solid_body(body)) return Mvad::eInvalidInput;

  MvGePoint3dArray found;
  collectVertexSnapPoints(body, found);
  points.append(arrayBodyToWorld(found, body));
  // Tests found rather than points, as the caller's array may already hold points from elsewhere.
  if (!found.empty()) return Mvad::eOk;

  MvGePoint3d centroid;
  if (!bodyCentroid(body, centroid)) return Mvad::eInvalidInput;
  points.append(centroid);
  return Mvad::eOk;
}

Mvad::ErrorStatus collectRegionKeyPoints(BODY* body, MvGePoint3dArray& points) {
  MvArray<EDGE*> edges;
  collectLoopEdges(body, edges);

  MvGePoint3dArray found;
  for (const EDGE* edge : edges) {
    // A closed edge without a centre falls through to its ends, which coincide and so add one
    // point. Corners shared by edges are also kept once: the four edges of a rectangle offer eight
    // ends and give four points.
    if (is_closed_curve(edge) && appendArcCentre(edge, found)) continue;
    for (const MvGePoint3d& end : {toHost(edge->end_pos()), toHost(edge->start_pos())}) {
      if (!found.contains(end)) found.append(end);
    }
  }
  points.append(arrayBodyToWorld(found, body));
  return found.empty() ? Mvad::eInvalidInput : Mvad::eOk;
}

Mvad::ErrorStatus collectBoxCentrePoint(ENTITY* entity, MvGePoint3dArray& points) {
  if (const SPAbox box = entityBox(entity); !box.empty()) points.append(toHost(box.mid()));
  return Mvad::eOk;
}

Mvad::ErrorStatus collectBodyKeyPoints(BODY* body, MvGePoint3dArray& points) {
  switch (classifyBody(body)) {
    case BodyKind::kSolid: return collectSolidKeyPoints(body, points);
    case BodyKind::kRegion: return collectRegionKeyPoints(body, points);
    case BodyKind::kSheet: return collectBoxCentrePoint(body, points);
    default: return Mvad::eInvalidInput;
  }
}

Mvad::ErrorStatus collectSolidSnapPoints(BODY* body, OsnapMode mode, MvGePoint3dArray& points) {
  if (!is_closed_solid_body(body)) return Mvad::eInvalidInput;
  if (const auto point = snapPointOf(entities_of<FACE>(body), mode)) {
    points.append(pointBodyToWorld(toHost(*point), body));
  }
  return Mvad::eOk;
}
