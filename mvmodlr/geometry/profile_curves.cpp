/*
 * Turns host curves into geometry curves and strings them into closed, flat profiles.
 * collectProfileCurves converts one entity at a time into a Chain, checks it against the chain's
 * plane and last end point, and hands the curves to the collector once the end meets the start.
 * The entities must therefore come in the order and direction in which they join, since nothing
 * here sorts or reverses them.
 */
#include "geometry/profile_curves.h"

#include <algorithm>
#include <optional>

#include "geometry/entity_planes.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/ge/arc.h"
#include "mv/ge/ge_ex_interface.h"
#include "mv/ge/line.h"

namespace {

// An arc's angles count from its start point. A degenerate curve gives nothing.
void appendSimpleCurve(MvGeCurve3dPtrArray& curves, const MvDbCurve& curve) {
  std::unique_ptr<MvGeCurve3d> path = curve.getMvGeCurve();
  if (!path) return;
  // Measuring from the direction of the start point makes the range begin at 0: an arc from 90 to
  // 210 degrees becomes one from 0 to 120.
  if (const auto arc = MvDbArc::cast(&curve)) {
    path = std::make_unique<MvGeCircArc3d>(arc->center(), arc->normal(), path->startPoint() - arc->center(),
                                           arc->radius(), 0, arc->totalAngle());
  }
  curves.push_back(std::move(path));
}

// The lines and arcs that a polyline explodes into run the way it runs.
void appendExploded(MvGeCurve3dPtrArray& curves, const MvDbVertexChain& polyline) {
  MvDbEntityArray pieces;
  polyline.explode(pieces);
  for (const MvDbEntityPtr& piece : pieces) appendSimpleCurve(curves, *mvrxCheckedCast<MvDbCurve>(piece.get()));
}

// The curves that have been joined since the last profile closed.
struct Chain {
  // Notes an entity's plane, or tests the entity against the one that is known.
  bool staysFlatWith(const MvDbCurve* curve) {
    if (plane) return isCurveOnPlane(curve, *plane, MvGeContext::gTol);
    if (MvGePlane own; getCurvePlane(curve, own)) plane = own;
    // Lines and splines can come in before a plane is known, so the first entity with a plane of
    // its own has the earlier ones checked afterwards. For line, line, arc, the arc supplies the
    // plane and both lines are tested against it.
    return !plane || std::ranges::all_of(entities, [&](const MvDbCurve* earlier) {
      return isCurveOnPlane(earlier, *plane, MvGeContext::gTol);
    });
  }

  // Lines, splines and 3D polylines bring no plane, so a chain made of these alone must have one
  // fitted through its curves.
  bool hasPlane() const {
    MvGePlane fitted;
    return plane || GeExInterface::get()->planeOfCurves(curves, fitted) == Mvad::eOk;
  }

  std::vector<const MvDbCurve*> entities;
  MvGeCurve3dPtrArray curves;
  std::optional<MvGePlane> plane;
  std::optional<MvGePoint3d> start;
  MvGePoint3d end;
};

}  // namespace

Mvad::ErrorStatus dbCurveToGeCurves(MvGeCurve3dPtrArray& curves, const MvDbCurve* curve, MvGePoint3d* start,
                                    MvGePoint3d* end) {
  if (const auto planar = MvDb2dPolyline::cast(curve)) {
    polyline2dToGeCurves(curves, *planar);
  } else if (const auto spatial = MvDb3dPolyline::cast(curve)) {
    explodedLinesToGeCurves(curves, *spatial);
  } else if (const auto light = MvDbPolyline::cast(curve)) {
    lwPolylineToGeCurves(curves, *light);
  } else if (MvDbSpline::cast(curve) || MvDbConic::cast(curve) || MvDbLine::cast(curve)) {
    appendSimpleCurve(curves, *curve);
  } else {
    return Mvad::eInvalidInput;
  }
  // Without vertices there are no end points to ask for, so this must come before the two calls
  // below.
  if (const auto polyline = MvDbVertexChain::cast(curve); polyline && polyline->numVerts() == 0)
    return Mvad::eDegenerateGeometry;
  if (start) curve->getStartPoint(*start);
  if (end) curve->getEndPoint(*end);
  return Mvad::eOk;
}

void lwPolylineToGeCurves(MvGeCurve3dPtrArray& curves, const MvDbPolyline& polyline) {
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    // Both kinds are tried at each index and a failed call adds nothing, so an index with no
    // segment, as at the last vertex of an open polyline, is passed over.
    if (MvGeLineSeg3d line; polyline.getLineSegAt(i, line) == Mvad::eOk) curves.push_back(line.copy());
    if (MvGeCircArc3d arc; polyline.getArcSegAt(i, arc) == Mvad::eOk) curves.push_back(arc.copy());
  }
}

void polyline2dToGeCurves(MvGeCurve3dPtrArray& curves, const MvDb2dPolyline& polyline) {
  appendExploded(curves, polyline);
}

void explodedLinesToGeCurves(MvGeCurve3dPtrArray& curves, const MvDb3dPolyline& polyline) {
  appendExploded(curves, polyline);
}

void appendProfile(ProfileCurveCollector& collector, MvGeCurve3dPtrArray& curves) {
  // The exchange leaves `curves` empty, ready for the next profile.
  collector.profiles.push_back(std::exchange(curves, {}));
}

Mvad::ErrorStatus addProfileCurve(ProfileCurveCollector& collector, const MvDbEntity* entity) {
  MvGeCurve3dPtrArray curves;
  // A polyline without vertices is reported as eInvalidInput here as well.
  if (dbCurveToGeCurves(curves, mvrxCheckedCast<MvDbCurve>(entity).get()) != Mvad::eOk) return Mvad::eInvalidInput;
  appendProfile(collector, curves);
  return Mvad::eOk;
}

Mvad::ErrorStatus collectProfileCurves(ProfileCurveCollector& collector, const MvDbEntityArray& entities,
                                       const MvGeTol& tolerance) {
  Chain chain;
  for (const MvDbEntityPtr& entity : entities) {
    const MvDbCurve* curve = MvDbCurve::cast(entity).get();
    MvGePoint3d start, end;
    if (dbCurveToGeCurves(chain.curves, curve, &start, &end) != Mvad::eOk) {
      chain.entities.push_back(curve);
      continue;
    }
    // Flatness is tested before the gap, so a curve off the plane gives eInvalidInput even where
    // it does not join on.
    if (!chain.staysFlatWith(curve)) return Mvad::eInvalidInput;
    // The curves of this entity are already in the chain, but they are dropped with it, as nothing
    // unclosed reaches the collector.
    if (chain.start && !chain.end.isEqualTo(start, tolerance)) break;
    chain.entities.push_back(curve);
    chain.start = chain.start.value_or(start);
    chain.end = end;
    // A circle ends where it starts and closes at once; for a square of four lines this holds at
    // the fourth.
    if (!end.isEqualTo(*chain.start, tolerance)) continue;
    if (!chain.hasPlane()) return Mvad::eInvalidInput;
    appendProfile(collector, chain.curves);
    chain = {};
  }
  return Mvad::eOk;
}

bool getCurvePlane(const MvDbCurve* curve, MvGePlane& plane) {
  if (!MvDbPlanarPolyline::cast(curve) && !MvDbConic::cast(curve)) return false;
  planarityOf(*curve, &plane);
  return true;
}

bool isCurveOnPlane(const MvDbCurve* curve, const MvGePlane& plane, const MvGeTol& tolerance) {
  const auto isOn = [&](const MvGePoint3d& point) { return plane.isOn(point, tolerance); };
  if (MvGePlane own; getCurvePlane(curve, own)) {
    // Coplanar planes may face opposite ways: against the normal (0, 0, 1), a lightweight polyline
    // with (0, 0, -1) fails, while a circle with the same normal can pass.
    const bool facesAway = MvDbPolyline::cast(curve) && !own.normal().isEqualTo(plane.normal(), tolerance);
    return !facesAway && own.isCoplanarTo(plane, tolerance);
  }
  if (const auto polyline = MvDb3dPolyline::cast(curve))
    return std::ranges::all_of(polyline->vertices(), isOn, &MvDbVertex::position);
  // A spline stays within the hull of its control points, so these settle the matter without
  // sampling the curve.
  if (const auto spline = MvDbSpline::cast(curve)) return std::ranges::all_of(spline->controlPoints(), isOn);
  const auto line = MvDbLine::cast(curve);
  return line && isOn(line->startPoint()) && isOn(line->endPoint());
}
