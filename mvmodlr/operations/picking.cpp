/*
 * Finds the parts of a body that lie under a point or an outline in the view. A point becomes a
 * ray, whose hits are sorted into one answer; an outline and the body's edges are flattened onto
 * one plane and intersected there. A miss gives an empty list.
 */
#include "operations/picking.h"

#include "bridge/curve_edges.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/measures.h"
#include "geometry/subent_index.h"
#include "kernel/containment.h"
#include "kernel/query.h"
#include "mv/ge/ge_ex_interface.h"
#include "operations/curve_intersections.h"
#include "operations/edge_projection.h"
#include "runtime/api_block.h"

namespace {

ENTITY_LIST withItsFaces(ENTITY* edgeOrVertex) {
  ENTITY_LIST picked{edgeOrVertex}, edges;
  api_get_edges(edgeOrVertex, edges);
  picked.add(facesOfEdges(edges));
  return picked;
}

// The hits come nearest first, so a face that is met twice ranks by its nearer place.
ENTITY_LIST collectPickHits(const entity_hit_list& hits) {
  ENTITY_LIST nearestFirst;
  for (const entity_hit& hit : hits) {
    // The first hit that is no face decides, and faces collected before it are dropped: face A,
    // edge E, face B give E and the faces at E.
    if (!is_FACE(hit.entity)) return withItsFaces(hit.entity);
    nearestFirst.add(hit.entity);
  }
  ENTITY_LIST farthestFirst;
  for (int i = nearestFirst.count() - 1; i >= 0; --i) farthestFirst.add(nearestFirst[i]);
  return farthestFirst;
}

}  // namespace

ENTITY_LIST pickAtPoint(BODY* body, const MvGePoint3d& point, const MvGeVector3d& view, double aperture) {
  const SPAbox box = entityBox(body);
  if (box.empty()) return {};
  // The point's own depth does not count. With a box diagonal of 10 the ray starts 20 before the
  // plane through the box's middle, and no part of the box is more than 5 from that plane.
  const MvGePoint3d abreast = GeExInterface::get()->projectOntoPlane(MvGePlane(toHost(box.mid()), view), point);
  const ray sight{toKernel(abreast - view * (2 * box.diagonal())), toUnitVector(view), aperture};
  entity_hit_list hits;
  apiBlock([&] { return api_ray_fire(body, sight, hits); });
  return collectPickHits(hits);
}

ENTITY_LIST edgesCrossingSelection(const MvGePoint3dArray& outline, const MvGeVector3d& view, BODY* body) {
  // Any depth will do for this plane, since outline and edges are both projected onto it.
  const plane screen(SPAposition(), toUnitVector(view));
  OwnedEntityList sides;
  lineEdgesFromPoints(outline, sides);
  const OwnedEntityList selection = projectEdgesToPlane(sides, screen);

  ENTITY_LIST crossing;
  for (EDGE* edge : entities_of<EDGE>(body)) {
    MvGePoint3dArray points;
    curveCurveIntersections(projectEdgesToPlane({edge}, screen), selection, IntersectionKind::kBounded, &points);
    if (!points.empty()) crossing.add(edge);
  }
  return crossing;
}

ENTITY_LIST facesOfEdges(const ENTITY_LIST& edges) {
  ENTITY_LIST faces;
  for (const EDGE* edge : edges.array<EDGE>()) faces.add(facesBeside(*edge));
  return faces;
}
