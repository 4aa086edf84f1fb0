/*
 * Lets a surface implemented outside the library act as one of its own, by forwarding the calls
 * through a single accessor that first checks that a surface is present.
 */
#include "mv/ge/external_surface.h"

#include "ge/numerics.h"

MvIGeExtSurface& MvGeExtSurface::external() const {
  // Must come before the dereference, since the wrapper can exist without a surface.
  ge::require(isDefined());
  return *external_;
}

MvGeSurface::Evaluation MvGeExtSurface::evaluate(const MvGePoint2d& param) const {
  MvGeVector3dArray derivatives;
  MvGeVector3d normal;
  // One order of derivatives gives two vectors, one for each surface parameter, and the normal
  // comes back from the same call.
  const MvGePoint3d point = evalPoint(param, 1, derivatives, normal);
  return {point, derivatives[0], derivatives[1], normal};
}

MvGePoint2d MvGeExtSurface::paramOf(const MvGePoint3d& point, const MvGeTol& tol) const {
  return external().paramOf(point, tol);
}

MvGePoint3d MvGeExtSurface::evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                                      MvGeVector3d& normal) const {
  return external().evalPoint(param, numDeriv, derivatives, normal);
}

MvGePoint3d MvGeExtSurface::closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const {
  return external().closestPointTo(point, tol);
}

double MvGeExtSurface::distanceTo(const MvGePoint3d& point, const MvGeTol&) const {
  // The external interface takes no tolerance here, so the caller's has no effect.
  return external().distanceTo(point);
}

bool MvGeExtSurface::isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const {
  return external().isOn(point, param, tol);
}

bool MvGeExternalSurface::isNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const {
  // The cast is not checked at run time: it relies on this class holding only surfaces of the
  // derived interface.
  return static_cast<const MvIGeExternalSurface&>(external()).isNativeSurface(nativeSurface);
}
