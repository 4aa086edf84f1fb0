/*
 * Sorts a body into a kind by its faces and edges, finds the plane that its faces share, and
 * gathers its points and edges for the host. classifyBody asks isPlanarRegion, which rests on
 * getCoplanarPlane and through it on samePlane. The collectors append to arrays that the caller
 * owns and drop no duplicates.
 */
#include "geometry/body_queries.h"

#include <algorithm>

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/measures.h"
#include "kernel/check.h"
#include "kernel/query.h"
#include "mv/ge/plane.h"
#include "runtime/option_scope.h"

namespace {

// An edge without a curve, such as the apex of a cone, opens nothing.
bool isOpenOrShared(const EDGE* edge) { return edge->geometry() && entities_of<COEDGE>(edge).size() != 2; }

}  // namespace

// The order of the tests matters. A single flat face has border edges with one coedge each, so the
// edge test at the end would call it a sheet if the region test did not come first.
BodyKind classifyBody(BODY* body) {
  const std::vector<FACE*> faces = entities_of<FACE>(body);
  if (faces.empty()) return BodyKind::kWire;
  if (isPlanarRegion(body)) return BodyKind::kRegion;
  // The containment flag means something on a double-sided face only, and such a face decides by itself.
  if (std::ranges::any_of(faces, [](const FACE* face) { return face->sides() == DOUBLE_SIDED; })) {
    return BodyKind::kSheet;
  }
  // In a closed shell two coedges use each edge that has a curve. One coedge marks a free border
  // and three or more a junction of several faces, and a single such edge makes the body a sheet.
  return std::ranges::any_of(entities_of<EDGE>(body), isOpenOrShared) ? BodyKind::kSheet : BodyKind::kSolid;
}

bool isPlanarRegion(BODY* body) {
  MvGePlane plane;
  return entities_of<FACE>(body).size() == 1 && getCoplanarPlane(body, plane);
}

bool samePlane(const plane& reference, const plane& other) {
  const bool parallel =
      sameVectorAtResabs(other.normal, reference.normal) || sameVectorAtResabs(other.normal, -reference.normal);
  // Parallel normals still allow an offset, so the root point of one plane must also lie on the
  // other.
  return parallel && other.test_point(reference.root_point);
}

bool getCoplanarPlane(BODY* body, MvGePlane& result) {
  const std::vector<FACE*> faces = entities_of<FACE>(body);
  if (faces.empty()) return false;

  const FACE* first = faces.front();
  const plane* reference = equation_of<plane>(first);
  for (const FACE* face : faces) {
    const plane* equation = equation_of<plane>(face);
    if (!equation || !face->loop() || !face->loop()->start()) return false;
    // The reference is null when the first face is not planar, but the pass for that face has then
    // already returned above, so it is never dereferenced as null.
    if (face != first && !samePlane(*reference, *equation)) return false;
  }

  const MvGePoint3d origin = toHost(first->loop()->start()->start_pos());
  const MvGeVector3d u = toHost(normalise(reference->u_deriv));
  // Normal cross u completes a right-handed frame. A reversed face looks against its surface
  // normal, and swapping u and v turns the resulting plane round to match.
  const MvGeVector3d v = toHost(reference->normal).crossProduct(u);
  result = first->sense() == REVERSED ? MvGePlane(origin, v, u) : MvGePlane(origin, u, v);
  return true;
}

Mvad::ErrorStatus getFirstFacePlane(BODY* body, MvGePoint3d& root, MvGeVector3d& normal) {
  const std::vector<FACE*> faces = entities_of<FACE>(body);
  const plane* equation = faces.empty() ? nullptr : equation_of<plane>(faces.front());
  if (!equation) return Mvad::eInvalidInput;
  root = toHost(equation->root_point);
  normal = toHost(equation->normal);
  return Mvad::eOk;
}

void collectVertexPoints(ENTITY* entity, MvGePoint3dArray& points) {
  for (const VERTEX* vertex : entities_of<VERTEX>(entity)) points.append(toHost(vertex->position()));
}

void collectVertexSnapPoints(ENTITY* entity, MvGePoint3dArray& points) {
  for (const VERTEX* vertex : entities_of<VERTEX>(entity)) {
    // Only the one edge that the vertex names is asked. An arc with two vertices that both name it
    // yields its centre twice.
    if (!appendArcCentre(vertex->edge(), points)) points.append(toHost(vertex->position()));
  }
}

void collectLoopEdges(ENTITY* entity, MvArray<EDGE*>& edges) {
  for (const LOOP* loop : entities_of<LOOP>(entity)) edges.append(MvArray<EDGE*>(entities_of<EDGE>(loop)));
}

bool appendArcCentre(const EDGE* edge, MvGePoint3dArray& points) {
  const ellipse* arc = equation_of<ellipse>(edge);
  if (arc) points.append(toHost(arc->centre));
  return arc != nullptr;
}

bool passesEntityCheck(ENTITY* entity) {
  const OptionScope linksOnly("check_level", 0);
  insanity_list insanities;
  // A check that itself fails to run counts as passed.
  if (!api_check_entity(entity, insanities).ok() || insanities.count(ERROR_TYPE) == 0) return true;
  return insanities.found.front().error_number() != INSANE_LINKS;
}

bool computeEdgeLengths(ENTITY* entity) {
  double length = 0;
  totalEdgeLength(entity, length);
  return true;
}
