/*
 * Sweeps host profiles into kernel bodies: by a distance, along a path entity, or along a
 * direction vector. The entry points that take an entity empty the result first, sweep a body made
 * from the profile and hand it over only on success. The direction route first looks for a region
 * in the profile and sweeps its outline; a profile that yields none is swept as a wire.
 */
#include "operations/extrusions.h"

#include <cmath>
#include <optional>

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "geometry/body_queries.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/check.h"
#include "kernel/query.h"
#include "kernel/transform.h"
#include "kernel/wires.h"
#include "mv/db/geometry_service.h"
#include "mv/db/lines.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/plane.h"
#include "mv/rx/stream.h"
#include "operations/curve_loops.h"
#include "operations/path_extrusion.h"
#include "operations/profile_analysis.h"
#include "runtime/catch_status.h"

namespace {

constexpr double kLeastHeight = 1e-6;
// Just short of a right angle, where a taper would have no finite slope.
constexpr double kSteepestTaper = kHalfPi - 1e-6;

// The surface is turned into a region by writing its geometry to memory and reading it back.
// `region` is set only when the reading succeeds.
Mvad::ErrorStatus regionFromPlaneSurface(const MvDbSurface* surface, MvDbRegionPtr& region) {
  const auto& service = mvrxService<MvDbGeometryService>();
  const MvSmartPtr<MvMemoryStream> stream = MvMemoryStream::createNew();
  Mvad::ErrorStatus status = service.writeSurfaceGeometry(surface, stream.get(), kSab700);
  if (status != Mvad::eOk) return status;
  // Without this, reading would start where the writing ended.
  stream->rewind();
  const MvDbRegionPtr read = MvDbRegion::createObject();
  status = service.readRegionGeometry(read.get(), stream.get());
  if (status == Mvad::eOk) region = read;
  return status;
}

// The path starts at a vertex of the wire. From any other point of its plane, the far end of a slanted path could be
// the nearer one to the wire, and the extrusion would run backwards.
Mvad::ErrorStatus extrudeWire(Owned<BODY> wire, const MvGeVector3d& direction, const MvDbSweepOptions& options,
                              bool solid, Owned<BODY>& body) {
  const std::vector<EDGE*> edges = entities_of<EDGE>(wire.get());
  if (edges.empty()) return Mvad::eInvalidInput;
  const MvGePoint3d base = toHost(edges.front()->start_pos() * get_owner_transf(wire.get()));
  const auto path = MvDbLine::createObject(base, base + direction);
  // The wire is swept in place. It belongs to this call, so a failed sweep is discarded with it
  // and `body` is not touched. The draft angle changes sign here, as the taper does in
  // `extrudeByDistance`.
  const Mvad::ErrorStatus status = sweepAlongPathEntity(wire.get(), base, path.get(), -options.draftAngle(), solid);
  if (status == Mvad::eOk) body = std::move(wire);
  return status;
}

Mvad::ErrorStatus extrudeCurve(const MvDbEntity* profile, const MvGeVector3d& direction,
                               const MvDbSweepOptions& options, bool solid, Owned<BODY>& body) {
  Owned<BODY> wire;
  if (const Mvad::ErrorStatus status = wireBodyFromEntity(profile, wire); status != Mvad::eOk) return status;
  // Only profiles without a region get this check, and only when the options ask for it.
  if (options.checkIntersections() && !api_check_wire_self_inters(wire.get()).ok()) return Mvad::eInvalidInput;
  return extrudeWire(std::move(wire), direction, options, solid, body);
}

// The axes of the region's plane at the centre of its outline. `system` stays empty when the outline has no centre.
Mvad::ErrorStatus findProfileSystem(const MvDbEntity* profile, const MvDbRegion& region, const BODY* outline,
                                    std::optional<MvGeMatrix3d>& system) {
  MvGePlane plane;
  MvDb::Planarity planarity{};
  // The plane's status is kept for later, since either source may fill in for the other. If no
  // centre is found, the status is the answer, and it may be `eOk` with an empty system. If there
  // is a centre but no plane, the plane is built from the centre and its normal. Only when both
  // fail is there an error.
  const Mvad::ErrorStatus status = region.getPlane(plane, planarity);
  MvGePoint3d centre, origin;
  MvGeVector3d normal, x, y;
  if (profileCentreAndNormal(profile, outline, api_closed_wire(outline).ok(), centre, normal) != Mvad::eOk)
    return status;
  if (status != Mvad::eOk) plane.set(centre, normal);
  // Only the axes are wanted; the plane's own origin gives way to the centre.
  plane.getCoordSystem(origin, x, y);
  system.emplace().setCoordSystem(centre, x, y, plane.normal());
  return Mvad::eOk;
}

Mvad::ErrorStatus extrudeRegion(const MvDbEntity* profile, const MvDbRegion& region, const MvGeVector3d& direction,
                                MvDbSweepOptions& options, bool solid, bool align, Owned<BODY>& body) {
  Owned<BODY> outline;
  std::optional<MvGeMatrix3d> system;
  Mvad::ErrorStatus status = wireBodyFromEntity(&region, outline);
  if (status == Mvad::eOk) status = findProfileSystem(profile, region, outline.get(), system);
  if (status != Mvad::eOk) return status;
  // Written into the caller's options, so the transform stays there after the call and also
  // applies to the second attempt below.
  if (align && system) options.setSweepEntityTransform(*system);
  if (extrudeWire(std::move(outline), direction, options, solid, body) == Mvad::eOk) return Mvad::eOk;

  // Edges made anew from the region's curves may sweep where its own did not.
  Owned<BODY> rebuilt;
  if (regionWiresFromEntity(&region, rebuilt) != Mvad::eOk) return Mvad::eInvalidInput;
  return extrudeWire(std::move(rebuilt), direction, options, solid, body);
}

}  // namespace

// Sweeps the profile in place, so a failure can leave it changed; `extrudeEntity` passes a copy
// for that reason. A sweep can succeed and still produce a faulty body, so the result is checked
// as well. Only insanities of the error type count, not mere warnings.
Mvad::ErrorStatus extrudeByDistance(ENTITY* profile, double distance, double taper, bool solid) {
  sweep_options options;
  options.set_draft_angle(-taper);
  options.set_solid(solid);
  insanity_list insanities;
  const bool sound = api_sweep_with_options(profile, distance, options).ok() &&
                     api_check_entity(profile, insanities).ok() && insanities.count(ERROR_TYPE) == 0;
  return sound ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus extrudeEntity(const MvDbEntity* profile, double height, double taper, bool solid, Owned<BODY>& body) {
  body.reset();
  if (!exceedsTol(height, kLeastHeight) || !profile || std::abs(taper) >= kSteepestTaper) return Mvad::eModelingFailure;
  Owned<BODY> copy = bodyFromDbEntity(profile);
  if (!copy) return Mvad::eInvalidInput;
  const Mvad::ErrorStatus status = extrudeByDistance(copy.get(), height, taper, solid);
  if (status == Mvad::eOk) body = std::move(copy);
  return status;
}

Mvad::ErrorStatus extrudeEntityAlongPath(const MvDbEntity* profile, const MvDbEntity* path, double taper, bool solid,
                                         Owned<BODY>& body) {
  body.reset();
  Owned<BODY> copy = bodyFromDbEntity(profile);
  MvGePoint3d root;
  MvGeVector3d normal;
  // The body's transform is worked into its geometry before the face's plane is read, so that the
  // root and the path share world space. A profile without a planar face to start from is refused.
  if (!copy || !api_change_body_trans(copy.get()).ok() || getFirstFacePlane(copy.get(), root, normal) != Mvad::eOk)
    return Mvad::eInvalidInput;
  const Mvad::ErrorStatus status = sweepAlongPathEntity(copy.get(), root, path, taper, solid);
  if (status == Mvad::eOk) body = std::move(copy);
  return status;
}

Mvad::ErrorStatus extrudeFromEntity(const MvDbEntity* profile, const MvGeVector3d& direction, MvDbSweepOptions& options,
                                    bool solid, bool align, Owned<BODY>& body) {
  body.reset();
  if (!profile || direction.isZeroLength(uniformGeTol(kLeastHeight))) return Mvad::eInvalidInput;
  return catchStatus([&] {
    MvDbRegionPtr region;
    // An error ends the call, but `eOk` with an empty region is no error: it sends the profile
    // down the wire route.
    if (const Mvad::ErrorStatus status = regionFromEntity(profile, region); status != Mvad::eOk) return status;
    return region ? extrudeRegion(profile, *region, direction, options, solid, align, body)
                  : extrudeCurve(profile, direction, options, solid, body);
  });
}

// Has three outcomes: a region, `eOk` with none, or an error. A region entity is answered as
// itself and not as a copy, so it must not be altered through the result.
Mvad::ErrorStatus regionFromEntity(const MvDbEntity* entity, MvDbRegionPtr& region) {
  region = MvDbRegion::cast(entity);
  if (region) return Mvad::eOk;
  if (const auto surface = MvDbPlaneSurface::cast(entity)) return regionFromPlaneSurface(surface.get(), region);

  MvDbEntityArray regions;
  MvDbRegion::createFromCurves({MvDbEntity::cast(entity)}, regions);
  // No region means that the curve encloses nothing, which is a valid answer. Several regions
  // leave no single profile to sweep, so that is a failure.
  if (regions.size() != 1) return regions.empty() ? Mvad::eOk : Mvad::eModelingFailure;
  MvGePlane plane;
  MvDb::Planarity planarity{};
  // A region that cannot name its plane is dropped, and the caller then treats the entity as a
  // plain curve.
  if (regions.front()->getPlane(plane, planarity) == Mvad::eOk) region = MvDbRegion::cast(regions.front());
  return Mvad::eOk;
}
