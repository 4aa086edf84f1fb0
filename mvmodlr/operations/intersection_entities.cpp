/*
 * Finds where a body meets an entity that is carried along a direction, and appends the result as
 * points, lines or curves. intersectWithEntity normalizes the direction and chooses by type. A
 * point fires a ray, an unbounded line spans a slicing plane with the direction, and other
 * entities are swept into walls that slice the body. The wires of both kinds of slice become
 * curves in appendCurves. Ray hits also serve the sweep, whose length is derived from them.
 */
#include "operations/intersection_entities.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "display/edge_sink.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "kernel/booleans.h"
#include "kernel/containment.h"
#include "kernel/edges.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/slice.h"
#include "kernel/sweep.h"
#include "mv/db/lines.h"
#include "mv/ge/plane.h"
#include "operations/slices.h"
#include "runtime/api_block.h"
#include "runtime/catch_status.h"

namespace {

constexpr double kRayRadius = 0.1;
constexpr int kMostHits = 5;
// How much farther than needed an entity is carried.
constexpr double kOvershoot = 1.1;

// None after a failure.
entity_hit_list fire(BODY* body, const SPAposition& start, const SPAunit_vector& direction) {
  entity_hit_list hits;
  api_ray_fire(body, {start, direction, kRayRadius, kMostHits}, hits);
  return hits;
}

// The hits ahead of the start, or else those behind it. `sign` tells which.
entity_hit_list fireEitherWay(BODY* body, const SPAposition& start, const SPAunit_vector& direction, double& sign) {
  entity_hit_list ahead = fire(body, start, direction);
  // The sign is -1 also when neither way hits anything, so callers test the list for being empty
  // before they use it.
  sign = ahead.empty() ? -1 : 1;
  return ahead.empty() ? fire(body, start, -direction) : ahead;
}

// A signed distance that leads from the start into the body.
std::optional<double> rayFireExtent(BODY* body, const SPAposition& start, const SPAunit_vector& direction) {
  double sign = 1;
  const entity_hit_list hits = fireEitherWay(body, start, direction, sign);
  if (hits.empty()) return {};
  // A first hit 20 behind the start gives -(20 * 1.1 + 1) = -23, which ends a little inside the
  // body and not on its surface.
  return sign * (hits.front().ray_param * kOvershoot + 1);
}

// The wire is cleaned before it is drawn, so that vertices it does not need do not break a curve
// into pieces.
void appendCurves(BODY* wire, MvDbEntityArray& curves) {
  api_clean_wire(wire);
  drawEntityEdges(wire, curves);
}

void planarSliceToCurves(BODY* body, const SPAposition& point, const SPAunit_vector& normal, MvDbEntityArray& curves) {
  if (Owned<BODY> wire; api_planar_slice(body, point, normal, wire.out()).ok() && wire)
    appendCurves(wire.get(), curves);
}

Mvad::ErrorStatus intersectWithPoint(BODY* body, const MvGePoint3d& point, const MvGeVector3d& direction,
                                     MvDbEntityArray& entities) {
  double sign = 1;
  const entity_hit_list hits = fireEitherWay(body, toKernel(point), toUnitVector(direction), sign);
  if (hits.empty()) return Mvad::eModelingFailure;

  // Ray parameters count along the way that was fired, so a hit at 4 behind the point lies at
  // point - 4 * direction. This holds as distance only because the caller passes a unit vector.
  const auto placeOf = [&](const entity_hit& hit) { return point + direction * (sign * hit.ray_param); };
  // Two hits that are both edges, as a direction lying in a flat face can give, are joined by a
  // line. Any other set gives a point for each hit.
  if (hits.size() == 2 && is_EDGE(hits[0].entity) && is_EDGE(hits[1].entity)) {
    entities.append(MvDbLine::createObject(placeOf(hits[0]), placeOf(hits[1])));
  } else {
    for (const entity_hit& hit : hits) entities.append(MvDbPoint::createObject(placeOf(hit)));
  }
  return Mvad::eOk;
}

// The faces of the body on one side of the plane. Null when the plane does not cut it.
Owned<BODY> skinBeside(BODY* body, const MvGePlane& cut) {
  Owned<BODY> skin = copyBody(body), sheet, half;
  if (skin && api_body_to_2d(skin.get()).ok() && makeCuttingSheet(sheet, skin.get(), cut) == Mvad::eOk)
    api_boolean(skin.get(), sheet.get(), INTERSECTION, NDBOOL_KEEP_BOTH, half.out());
  return half;
}

Mvad::ErrorStatus intersectWithLine(BODY* body, const MvDbUnboundedLine& line, const MvGeVector3d& direction,
                                    MvDbEntityArray& curves) {
  const SPAposition base = toKernel(line.basePoint());
  // A line along x and a direction along z give z × x = y, so the slicing plane contains both the
  // line and the direction.
  const MvGeVector3d normal = direction.crossProduct(line.unitDir());
  Owned<BODY> half;
  const auto isOnFace = [](const entity_hit& hit) { return is_FACE(hit.entity); };
  if (MvDbRay::cast(&line) && std::ranges::any_of(fire(body, base, toUnitVector(direction)), isOnFace)) {
    half = skinBeside(body, MvGePlane(line.basePoint(), -normal));
    if (!half) return Mvad::eInvalidInput;
  }
  // A slice that finds nothing appends no curve and still ends in eOk, whereas a point that hits
  // nothing is a failure.
  planarSliceToCurves(half ? half.get() : body, base, toUnitVector(normal), curves);
  return Mvad::eOk;
}

// The signed distance that takes the profile right through the body. A profile that is not sighted from either corner
// of its box is first moved beyond the body.
double prepareSweep(BODY* body, BODY* profile, const SPAunit_vector& direction) {
  const SPAbox target = entityBox(body), own = entityBox(profile);
  std::optional<double> extent = rayFireExtent(body, own.low(), direction);
  if (!extent) extent = rayFireExtent(body, own.high(), direction);
  // A hit 20 ahead gives an extent of 23, and a box diagonal of 10 makes it 33, enough to leave
  // the body on the far side. The diagonal takes the sign of the extent, so -23 becomes -33.
  if (extent) return *extent + std::copysign(target.diagonal(), *extent);

  // The largest distance between the corners of the two boxes. With a reach of 100 the profile
  // moves 110 along the direction and is then swept by -210, so the walls run from 110 ahead of
  // its first place to 100 behind it.
  const double reach = std::max({(own.low() - target.low()).len(), (own.low() - target.high()).len(),
                                 (own.high() - target.low()).len(), (own.high() - target.high()).len()});
  transformEntity(profile, MvGeMatrix3d::translation(toHost(direction * (reach * kOvershoot))));
  return -reach * (kOvershoot + 1);
}

// The wires of a sheet's open edges; null when it has none.
Owned<BODY> rimOf(BODY* sheet) {
  OwnedEntityList edges;
  for (EDGE* edge : entities_of<EDGE>(sheet)) {
    EDGE* copy = nullptr;
    // A coedge without a partner marks an edge that bounds a single face. Edges without a curve
    // are passed over, and the others are copied so that the sheet keeps its own.
    if (edge->geometry() && !edge->coedge()->partner() && api_edge(edge, copy).ok()) edges.add(copy);
  }
  Owned<BODY> rim;
  wireBodiesFromEdges(std::move(edges), rim);
  return rim;
}

// Turns the profile into the walls that its outline sweeps out. One that cannot be swept stays as it is.
void sweepToWalls(Owned<BODY>& profile, const SPAvector& path) {
  sweep_options options;
  // The outline must give bare walls: a closed one swept as a solid would have end caps, which
  // could leave curves of their own in the slice.
  options.set_solid(false);
  if (api_sweep_with_options(profile.get(), path, options).ok() || is_wire_body(profile.get())) return;
  // The kernel sweeps planar faces only.
  if (Owned<BODY> rim = rimOf(profile.get()); rim && api_sweep_with_options(rim.get(), path, options).ok())
    profile = std::move(rim);
}

// Surfaces come in as bodies and other entities as wires. Both are turned into walls, and the
// graph of the slice between the body and these walls holds the curves.
Mvad::ErrorStatus intersectWithProfile(BODY* body, const MvDbEntity& entity, const SPAunit_vector& direction,
                                       MvDbEntityArray& curves) {
  Owned<BODY> profile;
  if (MvDbSurface::cast(&entity)) {
    profile = bodyFromDbEntity(&entity);
  } else if (const Mvad::ErrorStatus status = wireBodyFromEntity(&entity, profile); status != Mvad::eOk) {
    return status;
  }
  if (!profile) return Mvad::eModelingFailure;

  double extent = 0;
  // This has to precede the sweep, because prepareSweep may move the profile, and the extent it
  // returns is measured from the new place.
  apiBlock([&] { extent = prepareSweep(body, profile.get(), direction); });
  sweepToWalls(profile, direction * extent);
  Owned<BODY> graph;
  if (!api_slice(body, profile.get(), graph.out()).ok() || !graph) return Mvad::eModelingFailure;
  appendCurves(graph.get(), curves);
  return Mvad::eOk;
}

}  // namespace

Mvad::ErrorStatus intersectWithEntity(BODY* body, const MvDbEntity* entity, const MvGeVector3d& direction,
                                      MvDbEntityArray& entities) {
  // A solid is refused here, before the choice by type, since it would otherwise fall through to
  // the profile branch.
  if (!body || !entity || MvDb3dSolid::cast(entity)) return Mvad::eInvalidInput;
  return catchStatus([&] {
    const MvGeVector3d unit = direction.normal();
    if (const auto point = MvDbPoint::cast(entity)) return intersectWithPoint(body, point->position(), unit, entities);
    if (const auto line = MvDbUnboundedLine::cast(entity)) return intersectWithLine(body, *line, unit, entities);
    return intersectWithProfile(body, *entity, toUnitVector(unit), entities);
  });
}
