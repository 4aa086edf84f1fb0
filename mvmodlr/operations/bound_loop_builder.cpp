/*
 * Projects database curves onto a plane and feeds them to a hatch builder as 2D segments, arcs,
 * ellipses, splines and polylines. setPlane has to come first, as its matrix is used to flatten
 * the points and its normal to judge directions. addEntities goes through a list and addEntity
 * picks the conversion by the entity's class, passing the entity itself along as user data.
 */
#include "operations/bound_loop_builder.h"

#include "geometry/comparisons.h"
#include "geometry/entity_planes.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/ge/nurb_curve.h"

namespace {

constexpr double kShapeTolerance = 1e-6;

}  // namespace

// Returns true when the normal differs from the world Z axis; addSpline relies on the same flag.
bool CMvBoundLoopBuilder::setPlane(const MvGeVector3d& normal) {
  normal_ = normal;
  worldToPlane_ = MvGeMatrix3d::worldToPlane(normal);
  tilted_ = normal != MvGeVector3d::kZAxis;
  return tilted_;
}

MvGePoint2d CMvBoundLoopBuilder::flatten(const MvGePoint3d& point) const {
  const MvGePoint3d inPlane = worldToPlane_ * point;
  // Dropping z projects along the normal, so a point off the plane isn't refused.
  return {inPlane.x, inPlane.y};
}

MvGeVector2d CMvBoundLoopBuilder::flatten(const MvGeVector3d& vector) const {
  const MvGeVector3d inPlane = worldToPlane_ * vector;
  return {inPlane.x, inPlane.y};
}

void CMvBoundLoopBuilder::addThroughThreePoints(const MvDbCurve& arc, void* userData) {
  const std::unique_ptr<MvGeCurve3d> path = arc.getMvGeCurve();
  if (!path) return;
  // Three points on the curve fix the arc and its direction without any angles, even when the
  // plane is seen from behind. For a half circle with parameters from 0 to pi, the middle is taken
  // at pi/2.
  const MvGePoint3d middle = path->evalPoint((path->startParam() + path->endParam()) / 2);
  hatchBuilder_.addCirArc(flatten(path->startPoint()), flatten(middle), flatten(path->endPoint()), userData);
}

bool CMvBoundLoopBuilder::addLine(const MvDbLine& line, void* userData) {
  hatchBuilder_.addLineSeg(flatten(line.startPoint()), flatten(line.endPoint()), userData);
  return true;
}

bool CMvBoundLoopBuilder::addArc(const MvDbArc& arc, void* userData) {
  addThroughThreePoints(arc, userData);
  return true;
}

bool CMvBoundLoopBuilder::addCircle(const MvDbCircle& circle, void* userData) {
  hatchBuilder_.addCircle(flatten(circle.center()), circle.radius(), userData);
  return true;
}

bool CMvBoundLoopBuilder::addEllipse(const MvDbEllipse& oval, void* userData) {
  const double major = oval.majorAxis().length();
  const double minor = oval.minorAxis().length();
  // Axes that are equal within the tolerance describe a circle. Lengths 2 and 2 give a circle of
  // radius 2 if the curve is closed, otherwise an arc through three points.
  if (exceedsTol(major - minor, kShapeTolerance)) {
    double start = 0, end = 0;
    oval.getStartParam(start);
    oval.getEndParam(end);
    hatchBuilder_.addEllipArc(flatten(oval.center()), flatten(oval.majorAxis()), flatten(oval.minorAxis()), major,
                              minor, start, end, userData);
  } else if (oval.isClosed()) {
    hatchBuilder_.addCircle(flatten(oval.center()), major, userData);
  } else {
    addThroughThreePoints(oval, userData);
  }
  return true;
}

bool CMvBoundLoopBuilder::addSpline(const MvDbSpline& spline, void* userData) {
  const MvDb::Planarity planarity = planarityOf(spline);
  if (planarity == MvDb::kNonPlanar) return false;
  const std::unique_ptr<MvGeCurve3d> path = spline.getMvGeCurve();
  // The cast is unchecked and relies on a spline's curve being a NURB curve.
  const auto& nurbs = static_cast<const MvGeNurbCurve3d&>(*path);
  const MvGePoint3dArray& controls = nurbs.controlPoints();
  const bool linear = planarity == MvDb::kLinear;
  // A straight spline lies in many planes, so its planarity alone says nothing about this one. On
  // an untilted plane its direction, taken from the first two control points, must be
  // perpendicular to the normal.
  if (linear && !tilted_ && !(controls[1] - controls[0]).isPerpendicularTo(normal_, uniformGeTol(kShapeTolerance)))
    return false;

  MvGePoint2dArray points;
  for (const MvGePoint3d& control : controls) points.push_back(flatten(control));
  // A straight spline becomes one segment. If its ends coincide, that segment would have no
  // length, so the full curve is kept.
  if (linear && points.front() != points.back()) {
    hatchBuilder_.addLineSeg(points.front(), points.back(), userData);
  } else {
    // Weights and knots carry over unchanged, because a parallel projection of the control points
    // gives the projected curve.
    hatchBuilder_.addNurb(nurbs.degree(), points, nurbs.weights(), nurbs.knots(), userData);
  }
  return true;
}

bool CMvBoundLoopBuilder::addPolyline(const MvDbPolyline& polyline, void* userData) {
  // Seen from behind, a bulge turns the other way.
  const double turn = polyline.normal().dotProduct(normal_) < 0 ? -1 : 1;
  MvGePoint2dArray points;
  MvDoubleArray bulges;
  for (const MvDbVertex& vertex : polyline.vertices()) {
    points.push_back(flatten(vertex.position()));
    bulges.push_back(turn * vertex.bulge());
  }
  // Repeating the first vertex draws the closing segment, which uses the last vertex's own bulge.
  // The added point starts no segment, hence its bulge of 0; three vertices give four points.
  if (polyline.isClosed() && !points.empty()) {
    points.push_back(points.front());
    bulges.push_back(0);
  }
  hatchBuilder_.addPolyline(points, bulges, userData);
  return true;
}

bool CMvBoundLoopBuilder::addEntity(MvDbEntity* entity) {
  if (const auto line = MvDbLine::cast(entity)) return addLine(*line, entity);
  if (const auto arc = MvDbArc::cast(entity)) return addArc(*arc, entity);
  if (const auto circle = MvDbCircle::cast(entity)) return addCircle(*circle, entity);
  if (const auto oval = MvDbEllipse::cast(entity)) return addEllipse(*oval, entity);
  if (const auto polyline = MvDbPolyline::cast(entity)) return addPolyline(*polyline, entity);
  const auto spline = MvDbSpline::cast(entity);
  if (spline) addSpline(*spline, entity);
  return static_cast<bool>(spline);
}

bool CMvBoundLoopBuilder::addEntities(const MvDbEntityArray& entities, MvDbEntityArray* rejected) {
  for (const MvDbEntityPtr& entity : entities) {
    if (addEntity(entity.get())) continue;
    // A null entity, or a refusal with no list to record it in, ends the loop, and what was added
    // before stays in the builder. Otherwise refused entities are collected and the result is
    // still true.
    if (!entity || !rejected) return false;
    rejected->push_back(entity);
  }
  return true;
}
