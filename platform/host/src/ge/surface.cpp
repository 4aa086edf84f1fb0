#include "mv/ge/surface.h"

#include <algorithm>

#include "ge/numerics.h"

namespace {

// Whether the surface's two borders across one parameter are one curve.
bool bordersMeet(const MvGeSurface& surface, int direction, const MvGeTol& tol) {
  MvGeInterval ranges[2];
  surface.getEnvelope(ranges[0], ranges[1]);
  const MvGeInterval& across = ranges[direction];
  if (!across.isBounded() || !(across.length() > 0)) return false;
  const MvGeInterval along = ranges[1 - direction].isBounded() ? ranges[1 - direction] : MvGeInterval(0, 1);
  return std::ranges::all_of(ge::evenSteps(along.lowerBound(), along.upperBound(), 7), [&](double t) {
    MvGePoint2d low(t, t);
    MvGePoint2d high(t, t);
    across.getBounds(low[direction], high[direction]);
    return surface.evalPoint(low).isEqualTo(surface.evalPoint(high), tol);
  });
}

}  // namespace

MvGePoint3d MvGeSurface::evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                                   MvGeVector3d& normal) const {
  const Evaluation at = evaluate(param);
  if (numDeriv > 0) derivatives.append(MvGeVector3dArray{at.du, at.dv});
  normal = at.normal;
  return at.point;
}

MvGePoint3d MvGeSurface::closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double MvGeSurface::distanceTo(const MvGePoint3d& point, const MvGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

bool MvGeSurface::isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const {
  if (!(distanceTo(point, tol) <= tol.equalPoint())) return false;
  param = paramOf(point, tol);
  return true;
}

bool MvGeSurface::isOn(const MvGePoint3d& point, const MvGeTol& tol) const {
  MvGePoint2d param;
  return isOn(point, param, tol);
}

bool MvGeSurface::isClosedInU(const MvGeTol& tol) const { return bordersMeet(*this, 0, tol); }

bool MvGeSurface::isClosedInV(const MvGeTol& tol) const { return bordersMeet(*this, 1, tol); }
