/*
 * Turns kernel edges into database curves of the host. edgeToDbCurve passes an edge to
 * curveEntityOf, which sends intcurve edges to splineOf and the rest to simpleEntityOf. The spline
 * path applies the owner's transform inside edgeNurbsData, while simple entities are built in body
 * space and moved afterwards, so neither is moved twice. A reader that fails makes its builder
 * return null, which edgeToDbCurve reports as eInvalidInput.
 */
#include "geometry/curve_entities.h"

#include "geometry/angles.h"
#include "geometry/conversions.h"
#include "kernel/edges.h"
#include "kernel/query.h"
#include "kernel/spline_edges.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/spline.h"
#include "mv/ge/knot_vector.h"
#include "runtime/owned.h"

namespace {

MvDbEntityPtr lineOf(EDGE* edge) {
  MvGePoint3d start, end;
  if (edgeEndPoints(edge, start, end) != Mvad::eOk) return nullptr;
  return MvDbLine::createObject(start, end);
}

MvDbEntityPtr circleOrArcOf(EDGE* edge) {
  MvGePoint3d centre;
  MvGeVector3d normal;
  double radius = 0, start = 0, end = 0;
  if (edgeEllipseParams(edge, centre, normal, radius, start, end) != Mvad::eOk) return nullptr;
  if (is_closed_curve(edge)) return MvDbCircle::createObject(centre, normal, radius);
  return MvDbArc::createObject(centre, normal, radius, start, end);
}

MvDbEntityPtr ellipseOf(EDGE* edge) {
  MvGePoint3d centre;
  MvGeVector3d normal, majorAxis;
  double ratio = 1, start = 0, end = 0;
  if (edgeEllipseRawParams(edge, centre, normal, majorAxis, ratio, start, end) != Mvad::eOk) return nullptr;
  // The edge gives curve parameters, but the entity takes polar angles. With ratio 0.5 a parameter
  // of 0.785 becomes atan2(0.354, 0.707), which is 0.464.
  return MvDbEllipse::createObject(centre, normal, majorAxis, ratio, ellipseParamFromAngle(start, ratio),
                                   ellipseParamFromAngle(end, ratio));
}

// In the body's own space; null when the kernel can make none.
bs3_curve wholeSplineOf(const EDGE* edge) {
  const intcurve* own = equation_of<intcurve>(edge);
  // The edge's own spline will do only if the edge runs along it and covers its whole natural
  // range. A reversed or trimmed edge has to be converted, or the result would have the wrong
  // direction or extent.
  if (own && edge->sense() == FORWARD && own->natural_range() == edge->param_range()) return own->cur();
  Owned<EDGE> converted;
  return api_edge_to_spline(edge, converted.out()).ok() ? equation_of<intcurve>(converted.get())->cur() : bs3_curve();
}

MvDbEntityPtr splineOf(EDGE* edge) {
  EdgeNurbsData data;
  if (edgeNurbsData(edge, data) != Mvad::eOk) return nullptr;
  return MvDbSpline::createObject(data.degree, !data.weights.empty(), data.closed, data.periodic, data.controlPoints,
                                  data.knots, data.weights, 0.0, MvGeKnotVector::globalKnotTolerance);
}

// Of any edge but one on an intcurve, in the body's own space.
MvDbEntityPtr simpleEntityOf(EDGE* edge) {
  if (is_linear_edge(edge)) return lineOf(edge);
  // The circular test must come before the elliptical one: circles are read through
  // edgeEllipseRawParams too, which demands is_elliptical_edge, so they pass both tests.
  if (is_circular_edge(edge)) return circleOrArcOf(edge);
  if (is_elliptical_edge(edge)) return ellipseOf(edge);
  return MvDbPoint::createObject(toHost(edge->start_pos()));
}

MvDbEntityPtr curveEntityOf(EDGE* edge) {
  if (is_intcurve_edge(edge)) return splineOf(edge);
  MvDbEntityPtr entity = simpleEntityOf(edge);
  const SPAtransf toWorld = get_owner_transf(edge);
  // A failed transform drops the entity, since it would otherwise be returned in body space as if
  // it were in the world.
  if (entity && !toWorld.identity() && entity->transformBy(transfToMatrix(toWorld)) != Mvad::eOk) return nullptr;
  return entity;
}

}  // namespace

Mvad::ErrorStatus edgeToDbCurve(ENTITY* edge, MvDbEntityPtr& entity) {
  entity = is_EDGE(edge) ? curveEntityOf(entity_cast<EDGE>(edge)) : nullptr;
  return entity ? Mvad::eOk : Mvad::eInvalidInput;
}

Mvad::ErrorStatus edgeNurbsData(const EDGE* edge, EdgeNurbsData& data) {
  bs3_curve spline = wholeSplineOf(edge);
  if (!spline) return Mvad::eInvalidInput;
  const SPAtransf toWorld = get_owner_transf(edge);
  // The move must come before the spline is read into arrays, so that the control points below are
  // in world coordinates.
  if (!toWorld.identity()) bs3_curve_trans(spline, toWorld);

  const bs_curve_data& definition = bs3_curve_to_array(spline);
  data.degree = definition.degree;
  data.closed = bs3_curve_closed(spline);
  data.periodic = bs3_curve_periodic(spline);
  copyPositionsToPoints(definition.points, data.controlPoints);
  data.knots = MvDoubleArray(definition.knots);
  data.weights = MvDoubleArray(definition.weights);
  return Mvad::eOk;
}

Mvad::ErrorStatus edgeEllipseParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, double& majorRadius,
                                    double& startAngle, double& endAngle) {
  MvGeVector3d majorAxis;
  double ratio = 1, start = 0, end = 0;
  if (edgeEllipseRawParams(edge, centre, normal, majorAxis, ratio, start, end) != Mvad::eOk) return Mvad::eInvalidInput;
  majorRadius = majorAxis.length();
  // The raw parameters count from the major axis, but an arc's angles count from the host's x axis
  // for this normal. With the major axis at 1.571, a range from 0 to 3.142 becomes 1.571 to 4.712.
  // The sums are not brought back into one turn.
  const double axisAngle = angleInPlane(majorAxis, normal);
  // A closed edge always reports exactly one turn from 0, wherever its major axis points.
  startAngle = is_closed_curve(edge) ? 0 : axisAngle + start;
  endAngle = is_closed_curve(edge) ? kTwoPi : axisAngle + end;
  return Mvad::eOk;
}

Mvad::ErrorStatus closedEdgeEllipseParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, double& radius) {
  double start = 0, end = 0;
  return is_closed_curve(edge) ? edgeEllipseParams(edge, centre, normal, radius, start, end) : Mvad::eInvalidInput;
}

Mvad::ErrorStatus edgeEllipseRawParams(EDGE* edge, MvGePoint3d& centre, MvGeVector3d& normal, MvGeVector3d& majorAxis,
                                       double& ratio, double& start, double& end) {
  SPAposition middle;
  SPAunit_vector axis;
  SPAvector major;
  // The ratio and both parameters go straight to the kernel call; centre, normal and major axis
  // are written only after it succeeds.
  if (!is_elliptical_edge(edge) || !api_get_ellipse_parameters(edge, middle, axis, major, ratio, start, end).ok()) {
    return Mvad::eInvalidInput;
  }
  centre = toHost(middle);
  normal = toHost(axis);
  majorAxis = toHost(major);
  return Mvad::eOk;
}

Mvad::ErrorStatus edgeEndPoints(EDGE* edge, MvGePoint3d& start, MvGePoint3d& end) {
  SPAposition from, to;
  if (!api_get_curve_ends(edge, from, to).ok()) return Mvad::eInvalidInput;
  start = toHost(from);
  end = toHost(to);
  return Mvad::eOk;
}

double angleInPlane(const MvGeVector3d& direction, const MvGeVector3d& normal) {
  // Passing the normal makes the angle a directed one about it, so directions on either side of
  // the x axis are told apart.
  return (MvGeMatrix3d::planeToWorld(normal) * MvGeVector3d::kXAxis).angleTo(direction, normal);
}
