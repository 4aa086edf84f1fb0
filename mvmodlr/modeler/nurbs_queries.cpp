/*
 * Answers questions about the spline surface of a body that has a single face: its degrees, knots
 * and control points, its value and derivatives at a parameter pair, and whether a point lies on
 * it. The methods hand a query to askSpline, which finds the surface and gives eModelingFailure if
 * there is none. Plain properties go through readProperty, which needs just the kernel function
 * and the output. The kernel works in body space, so world points are brought into it before a
 * query, and resulting points and vectors are taken back to world space.
 */
#include "geometry/body_space.h"
#include "geometry/conversions.h"
#include "geometry/single_face.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/ge/knot_vector.h"
#include "operations/control_nets.h"
#include "runtime/catch_status.h"

using Mvad::ErrorStatus;

namespace {

// Puts a question to the surface of the body's single spline face. The kernel only refuses values that are not finite.
template <class Query>
ErrorStatus askSpline(const BODY* body, Query query) {
  // The surface is looked up afresh for each question, so nothing here goes stale when the body
  // changes. Without a surface the query never runs: its lambda can take a reference without a
  // test, and the caller's outputs keep their old values.
  const spline* equation = singleSplineFaceSurface(body);
  if (!equation) return Mvad::eModelingFailure;
  // Two kinds of query pass through here: lambdas that return nothing, and lambdas that return a
  // status of their own, such as eInvalidIndex in getControlPointAt.
  return catchStatus([&] { return query(*equation); }, Mvad::eInvalidInput);
}

// Suits a kernel function whose one argument is the bs3 surface. Value(...) converts the kernel's
// answer to the type of the output, so the same template fills an int, a bool, a double or a knot
// vector.
template <class Property, class Value>
ErrorStatus readProperty(const BODY* body, Property property, Value& value) {
  return askSpline(body, [&](const spline& equation) { value = Value(property(equation.sur())); });
}

}  // namespace

ErrorStatus KvModelerGeometryFull::getNumControlPointsInU(int& count) const {
  return readProperty(body(), bs3_surface_ncu, count);
}

ErrorStatus KvModelerGeometryFull::getNumControlPointsInV(int& count) const {
  return readProperty(body(), bs3_surface_ncv, count);
}

ErrorStatus KvModelerGeometryFull::getNumKnotsInU(int& count) const {
  return readProperty(body(), bs3_surface_nku, count);
}

ErrorStatus KvModelerGeometryFull::getNumKnotsInV(int& count) const {
  return readProperty(body(), bs3_surface_nkv, count);
}

ErrorStatus KvModelerGeometryFull::getUKnots(MvGeKnotVector& knots) const {
  return readProperty(body(), bs3_surface_knots_u, knots);
}

ErrorStatus KvModelerGeometryFull::getVKnots(MvGeKnotVector& knots) const {
  return readProperty(body(), bs3_surface_knots_v, knots);
}

ErrorStatus KvModelerGeometryFull::getDegreeInU(int& degree) const {
  return readProperty(body(), bs3_surface_degree_u, degree);
}

ErrorStatus KvModelerGeometryFull::getDegreeInV(int& degree) const {
  return readProperty(body(), bs3_surface_degree_v, degree);
}

ErrorStatus KvModelerGeometryFull::isClosedInU(bool& closed) const {
  return readProperty(body(), bs3_surface_closed_u, closed);
}

ErrorStatus KvModelerGeometryFull::isClosedInV(bool& closed) const {
  return readProperty(body(), bs3_surface_closed_v, closed);
}

ErrorStatus KvModelerGeometryFull::isPeriodicInU(bool& periodic) const {
  return readProperty(body(), bs3_surface_periodic_u, periodic);
}

ErrorStatus KvModelerGeometryFull::isPeriodicInV(bool& periodic) const {
  return readProperty(body(), bs3_surface_periodic_v, periodic);
}

ErrorStatus KvModelerGeometryFull::getPeriodInU(double& period) const {
  return readProperty(body(), bs3_surface_period_u, period);
}

ErrorStatus KvModelerGeometryFull::getPeriodInV(double& period) const {
  return readProperty(body(), bs3_surface_period_v, period);
}

ErrorStatus KvModelerGeometryFull::isRational(bool& rational) const {
  return readProperty(body(), bs3_surface_rational, rational);
}

ErrorStatus KvModelerGeometryFull::getNumSpansInU(int& count) const {
  return readProperty(body(), bs3_surface_nspans_u, count);
}

ErrorStatus KvModelerGeometryFull::getNumSpansInV(int& count) const {
  return readProperty(body(), bs3_surface_nspans_v, count);
}

// The point and its five derivatives come from a single eval call. evaluateFirstDerivatives,
// evaluatePoint and evaluateDerivatives all rest on this method, so a change here reaches them
// too. The derivatives are not normalised.
ErrorStatus KvModelerGeometryFull::evaluateSecondDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du,
                                                             MvGeVector3d& dv, MvGeVector3d& duu, MvGeVector3d& duv,
                                                             MvGeVector3d& dvv) const {
  return askSpline(body(), [&](const spline& equation) {
    const surface_point at = equation.eval({u, v});
    // One matrix serves all six results, so it is fetched once, ahead of them.
    const MvGeMatrix3d toWorld = bodyToWorld(body());
    point = toWorld * toHost(at.position);
    du = toWorld * toHost(at.du);
    dv = toWorld * toHost(at.dv);
    duu = toWorld * toHost(at.duu);
    duv = toWorld * toHost(at.duv);
    dvv = toWorld * toHost(at.dvv);
  });
}

ErrorStatus KvModelerGeometryFull::evaluateFirstDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du,
                                                            MvGeVector3d& dv) const {
  // One vector takes the place of three outputs. Later writes replace earlier ones, which does not
  // matter because nothing reads it.
  MvGeVector3d unwanted;
  return evaluateSecondDerivatives(u, v, point, du, dv, unwanted, unwanted, unwanted);
}

ErrorStatus KvModelerGeometryFull::evaluatePoint(double u, double v, MvGePoint3d& point) const {
  // The call passes through evaluateFirstDerivatives to evaluateSecondDerivatives, so asking for a
  // point costs a full evaluation with second derivatives.
  MvGeVector3d unwanted;
  return evaluateFirstDerivatives(u, v, point, unwanted, unwanted);
}

// The point is written for any order, while the vectors are appended to what the array already
// holds. Order 0 appends none, order 1 appends two, and order 2 or above appends five.
ErrorStatus KvModelerGeometryFull::evaluateDerivatives(double u, double v, int order, MvGePoint3d& point,
                                                       MvGeVector3dArray& derivatives) const {
  MvGeVector3d du, dv, duu, duv, dvv;
  const Status status = evaluateSecondDerivatives(u, v, point, du, dv, duu, duv, dvv);
  if (status == Mvad::eOk && order > 0) {
    // The position of dv depends on the order: it is the second vector appended for order 1, but
    // the third for order 2, because duu follows du directly.
    derivatives.append(order == 1 ? MvGeVector3dArray{du, dv} : MvGeVector3dArray{du, duu, dv, duv, dvv});
  }
  return status;
}

ErrorStatus KvModelerGeometryFull::getNormal(double u, double v, MvGeVector3d& normal) const {
  return askSpline(body(), [&](const spline& equation) {
    // The kernel's own normal is used rather than a cross product of du and dv, so this method
    // does not depend on the evaluators above.
    normal = vectorBodyToWorld(toHost(bs3_surface_normal(equation.sur(), {u, v})), body());
  });
}

ErrorStatus KvModelerGeometryFull::isPlanar(bool& planar, MvGePoint3d& point, MvGeVector3d& normal) const {
  return askSpline(body(), [&](const spline& equation) {
    const std::optional<plane> flat = equation.planar();
    planar = flat.has_value();
    // A surface that is not planar is a valid answer and not a failure: planar becomes false,
    // while point and normal keep the caller's values.
    if (!flat) return;
    point = pointBodyToWorld(toHost(flat->root_point), body());
    normal = vectorBodyToWorld(toHost(flat->normal), body());
  });
}

ErrorStatus KvModelerGeometryFull::isPointOnSurface(const MvGePoint3d& point, bool& onSurface) const {
  return askSpline(body(), [&](const spline& equation) {
    onSurface = equation.test_point(toKernel(pointWorldToBody(point, body())));
  });
}

ErrorStatus KvModelerGeometryFull::getParameterOfPoint(const MvGePoint3d& point, double& u, double& v) const {
  return askSpline(body(), [&](const spline& equation) {
    // This inverts the point without testing whether it lies on the surface; isPointOnSurface
    // answers that question.
    const SPApar_pos uv = bs3_surface_invert(toKernel(pointWorldToBody(point, body())), equation.sur());
    u = uv.u;
    v = uv.v;
  });
}

ErrorStatus KvModelerGeometryFull::getControlPoints(int& countU, int& countV, MvGePoint3dArray& points) const {
  return askSpline(body(), [&](const spline& equation) {
    // Both counts and the positions are read from the same net. A net of 4 by 3 gives countU 4,
    // countV 3 and 12 points. Weights are left out here; getControlPointAt gives them one by one.
    const bs_surface_data& net = bs3_surface_to_array(equation.sur());
    countU = net.u.count;
    countV = net.v.count;
    copyPositionsToPoints(net.points, points);
    points = arrayBodyToWorld(points, body());
  });
}

ErrorStatus KvModelerGeometryFull::getControlPointAt(int i, int j, MvGePoint3d& point, double& weight,
                                                     bool& rational) const {
  return askSpline(body(), [&](const spline& equation) {
    // The indices are tested before the kernel is asked for the control point. A pair outside the
    // net leaves point, weight and rational untouched.
    if (!isInNet(equation.sur(), i, j)) return Mvad::eInvalidIndex;
    const bs_control_point found = bs3_surface_ij_ctrlpt(equation.sur(), i, j);
    point = pointBodyToWorld(toHost(found.position), body());
    weight = found.weight;
    rational = bs3_surface_rational(equation.sur());
    return Mvad::eOk;
  });
}
