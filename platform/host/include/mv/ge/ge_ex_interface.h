#pragma once

#include "mv/ge/nurb_curve.h"
#include "mv/ge/plane.h"
#include "mv/rx/status.h"

// The host's geometry extension: what plug-ins may do to geometry beyond the classes' own operations.
class GeExInterface {
 public:
  static const GeExInterface* get();

  // The interval becomes the whole range of the knots.
  template <class Space>
  void setNurbDefinition(MvGeNurbCurve<Space>& curve, int degree, const MvGeKnotVector& knots,
                         const MvArray<typename Space::Point>& controlPoints, const MvDoubleArray& weights) const {
    curve.set(degree, knots, controlPoints, weights);
  }
  void limitPlane(MvGePlane& plane, const MvGeInterval& u, const MvGeInterval& v) const { plane.setEnvelope(u, v); }
  MvGePoint3d projectOntoPlane(const MvGePlane& plane, const MvGePoint3d& point) const;
  // eNonCoplanarGeometry when no plane holds all the curves, or there are none.
  Mvad::ErrorStatus planeOfCurves(const MvGeCurve3dPtrArray& curves, MvGePlane& plane,
                                  const MvGeTol& tol = MvGeContext::gTol) const;
};
