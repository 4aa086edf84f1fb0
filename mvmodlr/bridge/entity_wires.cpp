/*
 * Curves become edges first, which the kernel joins into wires and then unites into one body;
 * polylines skip that and pass points and bulges to a single kernel call. The functions for whole
 * arrays collect their bodies in an owned list and hand them over only after the last entity has
 * succeeded. Sheets and solids start from a copy of the entity's own body, and a sheet can also
 * come from covering a curve's wire.
 */
#include "bridge/entity_wires.h"

#include <array>

#include "bridge/curve_edges.h"
#include "bridge/entity_bodies.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/booleans.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/sheets.h"
#include "kernel/wires.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/rx/error.h"

namespace {

Owned<BODY> surfaceSectionWire(const MvDbSurface& surface) {
  Owned<BODY> wire;
  // Only a conversion into exactly one region counts. Two regions, or a failed conversion, return
  // a null wire without an error, whereas a region whose outline gives no wire throws.
  if (MvDbEntityArray regions; surface.convertToRegion(regions) == Mvad::eOk && regions.size() == 1)
    throwOnFailure(wireBodyFromPointOrEntity(regions.front().get(), wire));
  return wire;
}

Owned<BODY> asSolid(Owned<BODY> body) {
  constexpr double kNoVolume = 1e-10;
  // Double-sided faces become single-sided first, so that the body can be measured as a solid.
  api_body_to_1d(body.get());
  mass_props_options options;
  options.set_level(VOLUME_ONLY);
  options.set_one_sided_sheet_opt(AS_SOLID);
  options.set_req_rel_accy(1e-10);
  mass_props props;
  // A volume of 1e-11 counts as none, and the body is deleted on the way out.
  if (!api_body_mass_props(body.get(), props, options).ok() || isZeroWithTol(props.get_volume(), kNoVolume))
    return nullptr;
  // A negative volume, say -8, means that the faces point inwards; reversing the body turns them
  // out.
  if (props.get_volume() < 0) api_reverse_body(body.get());
  return body;
}

Owned<BODY> sheetInside(const MvDbEntity* curve) {
  Owned<BODY> wire;
  ENTITY_LIST faces;
  // The order matters: each test needs what the one before it established. The first failure ends
  // the chain, and the result is a null sheet.
  const bool covered = wireBodyFromEntity(curve, wire) == Mvad::eOk && api_check_wire_self_inters(wire.get()).ok() &&
                       is_planar_wire(wire.get()) && api_cover_wires(wire.get(), faces).ok() && !faces.empty();
  Owned<BODY> sheet;
  if (covered && api_sheet_from_ff(std::array{faces.array<FACE>().back()}, sheet.out()).ok())
    api_body_to_2d(sheet.get());
  return sheet;
}

}  // namespace

Mvad::ErrorStatus wireBodiesFromEdges(OwnedEntityList edges, Owned<BODY>& wire, ENTITY_LIST* leftovers) {
  std::vector<BODY*> bodies;
  if (edges.empty() || !api_make_ewires(edges.array<EDGE>(), bodies).ok()) return Mvad::eInvalidInput;
  // The wires now own the edges. Without this release the list would delete them a second time.
  edges.release();
  wire.reset(bodies.front());
  for (BODY* other : std::span(bodies).subspan(1)) {
    // A successful unite uses up `other` and leaves the result in `wire`, so only a wire that
    // failed to unite still needs an owner.
    if (api_unite(other, wire.get()).ok()) continue;
    Owned<BODY> leftover(other);
    if (leftovers) leftovers->add(leftover.release());
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus wireBodyFromEntity(const MvDbEntity* entity, Owned<BODY>& wire, ENTITY_LIST* leftovers) {
  // Polylines return here and never add to `leftovers`.
  if (const auto polyline = MvDbPolyline::cast(entity)) return wireBodyFromPolyline(polyline.get(), wire);
  OwnedEntityList edges;
  edgesFromEntity(entity, edges);
  // An entity without edges, a null one among them, gives no wire, whatever the caller passed in.
  wire.reset();
  // The status is not needed: `wire` was just emptied and is filled only on success, so testing it
  // gives the answer.
  wireBodiesFromEdges(std::move(edges), wire, leftovers);
  return wire ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus wireBodyFromPointOrEntity(const MvDbEntity* entity, Owned<BODY>& wire) {
  const auto point = MvDbPoint::cast(entity);
  if (!point) return wireBodyFromEntity(entity, wire);
  return api_make_wire(std::array{toKernel(point->position())}, wire.out()).ok() ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus wireBodyFromPolyline(const MvDbPolyline* polyline, Owned<BODY>& wire) {
  constexpr double kClosingGapPerLength = 1e-7;
  wire.reset();
  if (!polyline || polyline->numVerts() == 0) return Mvad::eModelingFailure;

  std::vector<SPAposition> points;
  std::vector<double> bulges;
  double length = 0;
  for (const MvDbVertex& vertex : polyline->vertices()) {
    if (!points.empty() && vertex.position() == toHost(points.back())) {
      // A bulge belongs to the segment that leaves its vertex. For vertices A, A, B with bulges
      // 0.5, 0, 0 the segment of no length is dropped, and A keeps the second bulge, 0.
      bulges.back() = vertex.bulge();
      continue;
    }
    if (!points.empty()) length += vertex.position().distanceTo(toHost(points.back()));
    points.push_back(toKernel(vertex.position()));
    bulges.push_back(vertex.bulge());
  }
  // Closing repeats the first point: A, B, C becomes A, B, C, A, with one bulge for each of the
  // three segments. The tolerance grows with the path, so a length of 1000 allows a gap of 1e-4. A
  // single point is never popped, which keeps front() valid.
  if (polyline->isClosed()) {
    // A last vertex that all but repeats the first gives way to it, so that the wire does close.
    if (points.size() > 1 && same_point(points.back(), points.front(), length * kClosingGapPerLength))
      points.pop_back();
    points.push_back(points.front());
  }
  const bool made = api_make_kwire(toUnitVector(polyline->normal()), points, bulges, wire.out()).ok();
  return made ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus sectionBodiesFromEntities(const MvDbEntityArray& sections, ENTITY_LIST& wires) {
  // Owns the bodies until the loop is done, so an early return or an exception deletes them and
  // leaves `wires` unchanged.
  OwnedEntityList made;
  for (const MvDbEntityPtr& section : sections) {
    Owned<BODY> wire;
    if (const auto surface = MvDbSurface::cast(section)) {
      wire = surfaceSectionWire(*surface);
    } else if (const Mvad::ErrorStatus status = wireBodyFromPointOrEntity(section.get(), wire); status != Mvad::eOk) {
      return status;
    }
    made.add(wire.release());
  }
  wires.add(made.release());
  return Mvad::eOk;
}

Mvad::ErrorStatus wireBodiesFromEntities(const MvDbEntityArray& entities, ENTITY_LIST& wires) {
  OwnedEntityList made;
  for (const MvDbEntityPtr& entity : entities) {
    Owned<BODY> wire;
    // A failure leaves as an exception, so this function itself returns no status but eOk.
    throwOnFailure(wireBodyFromEntity(entity.get(), wire));
    made.add(wire.release());
  }
  wires.add(made.release());
  return Mvad::eOk;
}

Owned<BODY> bodyFromEntity(const MvDbEntity* entity, bool solid) {
  Owned<BODY> body = bodyFromDbEntity(entity);
  // Without a body of its own, the entity can still be a curve that encloses a sheet, but it
  // cannot be a solid.
  if (!body) return solid ? nullptr : sheetInside(entity);
  if (solid) return asSolid(std::move(body));
  api_body_to_2d(body.get());
  return body;
}
