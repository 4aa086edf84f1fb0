/*
 * Works out the base point, direction, length and kind of a profile that is to be extruded, swept
 * or revolved. Straight splines, regions and surfaces each take a path of their own; other curves
 * are turned into a wire body and measured on that. The findings gather in one ProfileAnalysis
 * that is handed from step to step, and later steps read the kind that earlier ones set, so their
 * order counts. The smaller geometric helpers also serve callers outside the analysis.
 */
#include "operations/profile_analysis.h"

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "geometry/body_queries.h"
#include "geometry/conversions.h"
#include "geometry/entity_planes.h"
#include "geometry/measures.h"
#include "kernel/bounded_curve.h"
#include "kernel/query.h"
#include "kernel/transform.h"
#include "kernel/wires.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/ge/curve.h"
#include "operations/properties.h"
#include "runtime/catch_status.h"
#include "runtime/messages.h"

namespace {

// A copy of the entity's body in world space; null unless it has at most one face.
Owned<BODY> singleFaceBody(const MvDbEntity* entity) {
  Owned<BODY> body = bodyFromDbEntity(entity);
  // The body's transform is worked into its geometry, so that planes and points read from it later
  // need no further mapping. A body without faces passes too.
  const bool usable = body && api_change_body_trans(body.get()).ok() && !hasSeveralFaces(body.get());
  return usable ? std::move(body) : nullptr;
}

// The ends alone give length and direction: from (0, 0, 0) to (6, 0, 0) the length is 6 and the
// direction is x. A closed spline has no distance between its ends and so no direction; it is
// refused, with the kind already set to linear.
Mvad::ErrorStatus analyseStraightSpline(const MvDbSpline& spline, ProfileAnalysis& analysis) {
  analysis.kind = ProfileKind::kLinear;
  if (spline.isClosed()) return Mvad::eInvalidInput;
  MvGePoint3d start, end;
  spline.getStartPoint(start);
  spline.getEndPoint(end);
  analysis.closed = false;
  curveMidPoint(&spline, analysis.basePoint);
  analysis.length = start.distanceTo(end);
  analysis.direction = (end - start).normal();
  return Mvad::eOk;
}

std::optional<straight> lineOfSingleEdge(const BODY* wire) {
  const std::vector<EDGE*> edges = entities_of<EDGE>(wire);
  const std::optional<bounded_curve> stretch = get_bounded_curve(edges.size() == 1 ? edges.front() : nullptr);
  return stretch ? is_curve_linear(*stretch) : std::nullopt;
}

// Expects `kind` to be set beforehand. If it is planar, `settle` keeps it together with its
// direction, while the base point is still replaced.
void analyseWire(const MvDbEntity* profile, const BODY* wire, ProfileAnalysis& analysis) {
  const auto settle = [&](ProfileKind kind, const MvGeVector3d& direction) {
    if (analysis.kind == ProfileKind::kPlanar) return;
    analysis.kind = kind;
    analysis.direction = direction;
  };
  analysis.closed = api_closed_wire(wire).ok();
  // An open curve starts out with its middle as base point. Since `closed` is handed on as
  // `refineCentre` below, a planar open curve keeps that point, but a helix or a straight edge
  // replaces it.
  if (!analysis.closed) curveMidPoint(profile, analysis.basePoint);
  api_wire_len(wire, analysis.length);

  MvGeVector3d normal;
  // The line is tried before the plane, because a straight edge lies in countless planes and none
  // of them is its own.
  if (const std::optional<straight> line = lineOfSingleEdge(wire)) {
    analysis.basePoint = toHost(line->root_point);
    settle(ProfileKind::kLinear, toHost(line->direction));
  } else if (profileCentreAndNormal(profile, wire, analysis.closed, analysis.basePoint, normal) == Mvad::eOk) {
    settle(ProfileKind::kPlanar, normal);
  } else if (analysis.closed) {
    // A closed curve that is neither straight nor planar still needs a base point, and gets the
    // mean of its samples.
    curveSampleCentroid(profile, analysis.basePoint);
  }
}

// Only a direction exactly against the user's z axis, within tolerance, is turned. With the axes x
// and y of the world, (0, 0, -1) becomes (0, 0, 1), but (0, 0.6, -0.8) stays. An entity outside
// any database is judged by the working one; without either the direction is left alone.
void turnToUserZAxis(const MvDbEntity& entity, MvGeVector3d& direction) {
  const MvDbDatabase* database = entity.database();
  const auto application = MvDbHostAppServices::cast(mvdbHostApplicationServices());
  if (!database && application) database = application->workingDatabase();
  if (!database) return;
  const auto [x, y] = currentUcsAxes(*database);
  if (direction.isCodirectionalTo(-x.crossProduct(y))) direction.negate();
}

// Builds a helix that stops halfway and takes its end. Height 10, 4 turns and radii 2 and 6 become
// height 5, 2 turns and a top radius of 4, so the point lies at height 5 and 4 from the axis. If
// the half helix cannot be built, the axis point is returned.
MvGePoint3d pointAtHalfHeight(const MvDbHelix& helix) {
  MvDbHelix half = helix;
  half.setHeight(helix.height() / 2);
  half.setTurns(helix.turns() / 2);
  half.setTopRadius(interpolateValue(helix.baseRadius(), helix.topRadius(), 0.5));
  MvGePoint3d point = helix.axisPoint();
  if (half.createHelix() == Mvad::eOk) half.getEndPoint(point);
  return point;
}

}  // namespace

Mvad::ErrorStatus analyseProfileCurve(const MvDbEntity* profile, ProfileAnalysis& analysis, bool showMessages) {
  const auto refuse = [&](MvMessage message, Mvad::ErrorStatus status = Mvad::eInvalidInput) {
    if (showMessages) reportMessage(message);
    return status;
  };
  // Unbounded lines are refused at the outset, as they have neither a length nor a middle.
  if (!profile || MvDbUnboundedLine::cast(profile)) return refuse(MvMessage::kUnusableProfile);
  if (const auto spline = MvDbSpline::cast(profile); spline && planarityOf(*spline) == MvDb::kLinear)
    return analyseStraightSpline(*spline, analysis);
  if (const auto region = MvDbRegion::cast(profile)) return analyseRegionProfile(region.get(), analysis);
  if (const auto surface = MvDbSurface::cast(profile)) return analyseSurfaceProfile(surface.get(), analysis);

  Owned<BODY> wire;
  if (const Mvad::ErrorStatus status = wireBodyFromEntity(profile, wire); status != Mvad::eOk) {
    // A line or 3d polyline that gives no wire fails without a message, even when messages are
    // wanted.
    const bool silent = MvDbLine::cast(profile) || MvDb3dPolyline::cast(profile);
    return silent ? status : refuse(MvMessage::kUnusableProfile, status);
  }
  // The kind is reset because profileDirection writes it only for a planar entity; a value left
  // from an earlier use would make analyseWire keep the wrong direction.
  analysis.kind = ProfileKind::kNone;
  analysis.direction = profileDirection(profile, analysis.kind, MvGeVector3d::kZAxis);
  if (!api_check_wire_self_inters(wire.get()).ok()) return refuse(MvMessage::kProfileSelfIntersects);
  analyseWire(profile, wire.get(), analysis);
  // This must come last, since analyseWire may still replace the direction.
  turnToUserZAxis(*profile, analysis.direction);
  return Mvad::eOk;
}

Mvad::ErrorStatus analyseRegionProfile(const MvDbRegion* region, ProfileAnalysis& analysis) {
  const Owned<BODY> body = singleFaceBody(region);
  if (!body) return Mvad::eInvalidInput;
  MvGeVector3d normal;
  // The base point found here is needed below as a point in the region's plane, from which the
  // centroid is measured. If the first face gives no plane, the plane of the whole body is used
  // and its root point stays the base point.
  if (getFirstFacePlane(body.get(), analysis.basePoint, normal) != Mvad::eOk)
    return planeOfProfileBody(body.get(), analysis);

  analysis.direction = profileDirection(region, analysis.kind, normal);
  const Mvad::ErrorStatus status = regionCentroid(body.get(), analysis.direction, analysis.basePoint, analysis.length);
  if (status == Mvad::eOk) {
    analysis.kind = ProfileKind::kPlanar;
    analysis.closed = true;
  }
  return status;
}

Mvad::ErrorStatus analyseSurfaceProfile(const MvDbSurface* surface, ProfileAnalysis& analysis) {
  const Owned<BODY> body = singleFaceBody(surface);
  const Mvad::ErrorStatus status = planeOfProfileBody(body.get(), analysis);
  // The status is ignored on purpose of the result: the plane is already known, and if the
  // centroid fails the plane's root point and the summed edge length remain.
  if (status == Mvad::eOk) regionCentroid(body.get(), analysis.direction, analysis.basePoint, analysis.length);
  return status;
}

Mvad::ErrorStatus planeOfProfileBody(ENTITY* body, ProfileAnalysis& analysis) {
  const std::optional<plane> flat = get_plane_from_entity(body);
  if (!flat) return Mvad::eInvalidInput;
  // The whole analysis is overwritten, which also puts the length back to 0 before the edges are
  // added up.
  analysis = {ProfileKind::kPlanar, toHost(flat->root_point), toHost(flat->normal), true};
  totalEdgeLength(body, analysis.length);
  return Mvad::eOk;
}

Mvad::ErrorStatus profileCentreAndNormal(const MvDbEntity* profile, const ENTITY* wire, bool refineCentre,
                                         MvGePoint3d& centre, MvGeVector3d& normal) {
  // Exceptions and all failures come out as the one status eInvalidInput.
  const Mvad::ErrorStatus status = catchStatus([&] {
    // The helix goes first, as it is judged by its axis and not by a plane of the wire. Its centre
    // is set whatever `refineCentre` says.
    if (const auto helix = MvDbHelix::cast(profile)) {
      centre = pointAtHalfHeight(*helix);
      normal = helix->axisVector();
      return Mvad::eOk;
    }
    const std::optional<plane> flat = get_plane_from_entity(wire);
    if (!flat) return Mvad::eInvalidInput;
    if (refineCentre) {
      const auto arc = MvDbArc::cast(profile);
      centre = arc ? arc->center() : toHost(flat->root_point);
      // If the sampling fails, the root point of the plane set above remains.
      if (MvDbPolyline::cast(profile)) curveSampleCentroid(profile, centre);
    }
    normal = toHost(flat->normal);
    return Mvad::eOk;
  });
  return status == Mvad::eOk ? status : Mvad::eInvalidInput;
}

MvGeVector3d profileDirection(const MvDbEntity* entity, ProfileKind& kind, const MvGeVector3d& otherwise) {
  MvGePlane flat;
  if (!entity || planarityOf(*entity, &flat) != MvDb::kPlanar) return otherwise;
  kind = ProfileKind::kPlanar;
  // The plane's normal may point to either side, so the entity's own z axis is preferred when the
  // two are parallel: with (0, 0, -1) for the plane and (0, 0, 1) for the entity, the result is
  // (0, 0, 1).
  const MvGeVector3d ownZ = entity->getEcs() * MvGeVector3d::kZAxis;
  return ownZ.isParallelTo(flat.normal()) ? ownZ.normal() : flat.normal();
}

// On entry `point` must lie in the sheet's plane, and `normal` must be of unit length, or the axes
// made from it are refused. A centroid measured at (2, 3) moves the point by 2 along the x axis
// and 3 along the y axis. On failure point and perimeter keep their values.
Mvad::ErrorStatus regionCentroid(BODY* body, const MvGeVector3d& normal, MvGePoint3d& point, double& perimeter) {
  const MvGeVector3d xAxis = normal.perpVector();
  const MvGeVector3d yAxis = normal.crossProduct(xAxis);
  MvAreaProperties properties;
  const Mvad::ErrorStatus status = getRegionAreaProperties(body, point, xAxis, yAxis, properties);
  if (status != Mvad::eOk) return status;
  perimeter = properties.perimeter;
  point += xAxis * properties.centroid.x + yAxis * properties.centroid.y;
  return Mvad::eOk;
}

bool hasSeveralFaces(BODY* body) { return entities_of<FACE>(body).size() > 1; }

// The middle is taken by length along the curve, not by parameter, which need not run evenly: for
// a length of 8 it is the point at distance 4.
bool curveMidPoint(const MvDbEntity* entity, MvGePoint3d& point) {
  const auto curve = MvDbCurve::cast(entity);
  double end = 0, length = 0, middle = 0;
  return curve && curve->getEndParam(end) == Mvad::eOk && curve->getDistAtParam(end, length) == Mvad::eOk &&
         curve->getParamAtDist(length / 2, middle) == Mvad::eOk && curve->getPointAtParam(middle, point) == Mvad::eOk;
}

bool curveSampleCentroid(const MvDbEntity* entity, MvGePoint3d& point) {
  constexpr int kSamples = 20;
  const auto curve = MvDbCurve::cast(entity);
  const std::unique_ptr<MvGeCurve3d> path = curve ? curve->getMvGeCurve() : nullptr;
  if (!path || !path->interval().isBounded()) return false;
  // The end of a closed curve is its start, which counts once.
  const double steps = path->isClosed() ? kSamples : kSamples - 1;
  // Closed curves are sampled at fractions 0, 0.05 to 0.95, open ones at 0, 1/19 to 1. The samples
  // are even in the parameter, so the mean leans towards stretches where the curve runs slowly.
  MvGeVector3d sum;
  for (int i = 0; i < kSamples; ++i)
    sum += path->evalPoint(interpolateValue(path->startParam(), path->endParam(), i / steps)).asVector();
  point = MvGePoint3d::kOrigin + sum / kSamples;
  return true;
}

// `curve` must not be null. A given direction wins even over a curve that has a plane. A straight
// curve has no plane of its own, so only the normal is used for it, not a position.
bool curvePlaneToWorld(const MvDbCurve* curve, MvGeMatrix3d& matrix, const MvGeVector3d& direction) {
  MvGePlane flat;
  const MvDb::Planarity planarity = planarityOf(*curve, &flat);
  if (!direction.isZeroLength()) {
    matrix = MvGeMatrix3d::planeToWorld(direction);
  } else if (planarity == MvDb::kNonPlanar) {
    return false;
  } else {
    matrix = planarity == MvDb::kPlanar ? MvGeMatrix3d::planeToWorld(flat) : MvGeMatrix3d::planeToWorld(flat.normal());
  }
  return true;
}

UcsAxes currentUcsAxes(const MvDbDatabase& database) {
  if (database.currentSpaceId() == mvrxService<MvDbSpaceService>().modelSpaceId(&database))
    return {database.ucsxdir(), database.ucsydir()};
  return {database.pucsxdir(), database.pucsydir()};
}
