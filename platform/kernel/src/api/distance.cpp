/*
 * Finds the shortest distance between two entities, or between an entity and a point, with OCCT's
 * extrema search on their world shapes. Between two entities it also tells where on each the
 * distance is reached.
 */
#include "kernel/distance.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopoDS_Vertex.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/twin.h"

using namespace kernel;

namespace {

nearest_place placeOn(const ENTITY* entity, const gp_Pnt& point) {
  nearest_place place{fromOcct(point)};
  const EDGE* edge = entity_cast<EDGE>(entity);
  if (!edge || !edge->geometry()) return place;
  // The search answers in world space, but the edge's curve is kept in its body's space.
  const SPAposition inBody = place.position * get_owner_transf(edge).inverse();
  const double onCurve = edge->geometry()->equation().closest_point(inBody, edge->curve_range()).param;
  // A reversed edge runs against its curve, so 2.5 on the curve is -2.5 on the edge.
  place.t = edge->sense() == FORWARD ? onCurve : -onCurve;
  return place;
}

}  // namespace

outcome api_entity_entity_distance(ENTITY* first, ENTITY* second, nearest_place& on_first, nearest_place& on_second,
                                   double& distance) {
  return apiCall([&] {
    const BRepExtrema_DistShapeShape search(worldShapeOf(first), worldShapeOf(second));
    require(search.IsDone() && search.NbSolution() > 0, API_FAILED, "no nearest points were found");
    // Solutions count from 1, and where several pairs are equally near, the first is reported.
    on_first = placeOn(first, search.PointOnShape1(1));
    on_second = placeOn(second, search.PointOnShape2(1));
    distance = search.Value();
  });
}

outcome api_entity_point_distance(ENTITY* entity, const SPAposition& point, double& distance) {
  return apiCall([&] {
    requireAlive(entity);
    requireUsable(point.x(), point.y(), point.z());
    const BRepExtrema_DistShapeShape search(BRepBuilderAPI_MakeVertex(toOcct(point)).Vertex(), worldShapeOf(entity));
    require(search.IsDone(), GEOMETRY_DEGENERATE, "the entity has no point to measure to");
    distance = search.Value();
  });
}
