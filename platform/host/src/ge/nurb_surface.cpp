/*
 * Evaluates a NURBS surface through an Open CASCADE B-spline surface, and keeps the caller's
 * definition beside it. The two are replaced together in set, and transformBy moves the control
 * points and calls set again. Until a set has succeeded there is no evaluator, and queries answer
 * with default values or an envelope from 0 to 0. To invert a point, paramOf takes Open CASCADE's
 * answer as a start and improves it with the evaluator's derivatives.
 */
#include "mv/ge/nurb_surface.h"

#include <Geom_BSplineSurface.hxx>
#include <ShapeAnalysis_Surface.hxx>

#include "ge/numerics.h"
#include "ge/occt.h"

struct MvGeNurbSurface::Evaluator {
  Handle(Geom_BSplineSurface) surface;

  // The normal is not yet of unit length.
  Evaluation at(const MvGePoint2d& param) const {
    gp_Pnt point;
    gp_Vec du;
    gp_Vec dv;
    ge::guarded([&] { surface->D1(param.x, param.y, point, du, dv); });
    return {ge::fromOcct(point), ge::fromOcct(du), ge::fromOcct(dv), ge::fromOcct(du.Crossed(dv))};
  }
};

void MvGeNurbSurface::set(int degreeU, int degreeV, int propertiesU, int propertiesV, int numU, int numV,
                          const MvGePoint3dArray& controlPoints, const MvDoubleArray& weights,
                          const MvGeKnotVector& uKnots, const MvGeKnotVector& vKnots) {
  const ge::DistinctKnots u(uKnots, degreeU, numU);
  const ge::DistinctKnots v(vKnots, degreeV, numV);
  // The knot checks have already made both counts positive, so the cast and the product hold.
  ge::require(controlPoints.size() == static_cast<size_t>(numU) * numV);
  const MvDoubleArray rationalWeights = ge::checkedWeights(weights, controlPoints.size());
  TColgp_Array2OfPnt poles(1, numU, 1, numV);
  TColStd_Array2OfReal poleWeights(1, numU, 1, numV);
  for (int i = 0; i < numU; ++i) {
    for (int j = 0; j < numV; ++j) {
      // Control points are stored with v running fastest, while Open CASCADE counts from 1: with
      // numV = 4, index 9 is i = 2, j = 1 and becomes pole (3, 2).
      poles(i + 1, j + 1) = ge::toOcct(controlPoints[i * numV + j]);
      poleWeights(i + 1, j + 1) = rationalWeights.empty() ? 1 : rationalWeights[i * numV + j];
    }
  }
  evaluator_ = ge::guarded([&] {
    return std::make_shared<Evaluator>(Evaluator{new Geom_BSplineSurface(
        poles, poleWeights, u.values, v.values, u.multiplicities, v.multiplicities, degreeU, degreeV)});
  });
  u_ = {degreeU, propertiesU, numU, uKnots};
  v_ = {degreeV, propertiesV, numV, vKnots};
  controlPoints_ = controlPoints;
  weights_ = rationalWeights;
}

void MvGeNurbSurface::transformBy(const MvGeMatrix3d& matrix) {
  if (!evaluator_) return;
  MvGePoint3dArray points = controlPoints_;
  for (MvGePoint3d& point : points) point.transformBy(matrix);
  set(u_.degree, v_.degree, u_.properties, v_.properties, u_.count, v_.count, points, weights_, u_.knots, v_.knots);
}

MvGeSurface::Evaluation MvGeNurbSurface::evaluate(const MvGePoint2d& param) const {
  if (!evaluator_) return {};
  ge::require(std::isfinite(param.x + param.y));
  Evaluation result = evaluator_->at(param);
  // Both sides grow with the square of the surface's size, so the test works at any scale. It also
  // catches derivatives that are parallel or both zero.
  if (result.normal.length() <= 1e-12 * (result.du.lengthSqrd() + result.dv.lengthSqrd())) {
    // At a pole the normal is taken from just beside it.
    MvGeInterval u;
    MvGeInterval v;
    getEnvelope(u, v);
    const MvGePoint2d middle(u.lowerBound() + u.length() / 2, v.lowerBound() + v.length() / 2);
    // A step towards the middle of the domain cannot leave it. Only the normal is replaced; the
    // point and the derivatives stay those of the pole.
    result.normal = evaluator_->at(param + (middle - param) * 1e-7).normal;
  }
  // Beside a pole the cross product can be very short and still point the right way, hence the
  // zero tolerance.
  result.normal = oriented(result.normal.normal(MvGeTol(0, 0)));
  return result;
}

void MvGeNurbSurface::getEnvelope(MvGeInterval& u, MvGeInterval& v) const {
  const auto domain = [&](const Direction& direction) {
    if (!evaluator_) return MvGeInterval(0, 0);
    // For degree 3 and 4 control points with knots 0 0 0 0 1 1 1 1, this is knots[3] = 0 to
    // knots[4] = 1.
    return MvGeInterval(direction.knots[direction.degree], direction.knots[direction.count]);
  };
  u = domain(u_);
  v = domain(v_);
}

MvGePoint2d MvGeNurbSurface::paramOf(const MvGePoint3d& point, const MvGeTol& tol) const {
  if (!evaluator_) return {};
  MvGeInterval u;
  MvGeInterval v;
  getEnvelope(u, v);
  const gp_Pnt2d found = ge::guarded(
      [&] { return ShapeAnalysis_Surface(evaluator_->surface).ValueOfUV(ge::toOcct(point), tol.equalPoint()); });
  MvGePoint2d param(u.clamp(found.X()), v.clamp(found.Y()));
  // Open CASCADE stops short of the host's tolerance, and may look beyond the border: slide along the tangent plane.
  for (int i = 0; i < 30; ++i) {
    const Evaluation at = evaluator_->at(param);
    // The steps still allowed from t: at 0.8 in a range of 0 to 1 they are -0.8 to 0.2.
    const auto room = [](const MvGeInterval& range, double t) {
      return MvGeInterval(range.lowerBound() - t, range.upperBound() - t);
    };
    const auto [du, dv] = ge::closestOnLines(at.du, room(u, param.x), point - at.point, -at.dv, room(v, param.y));
    const MvGePoint2d next = param + MvGeVector2d(du, dv);
    // A step counts only if it brings the surface strictly closer, so the result is never worse
    // than the start; a NaN distance ends the loop too.
    if (!(point.distanceTo(evaluator_->at(next).point) < point.distanceTo(at.point))) break;
    param = next;
  }
  return param;
}
