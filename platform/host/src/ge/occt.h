#pragma once

#include <span>

#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "mv/ge/knot_vector.h"
#include "mv/ge/point3d.h"

namespace ge {

// Runs a callable, and raises what Open CASCADE refuses as MvError(eInvalidInput).
template <class Callable>
auto guarded(const Callable& callable) {
  try {
    return callable();
  } catch (const Standard_Failure&) {
    throw MvError(Mvad::eInvalidInput);
  }
}

// Refuses a point that is not finite.
gp_Pnt toOcct(const MvGePoint3d& point);
inline MvGePoint3d fromOcct(const gp_Pnt& point) { return {point.X(), point.Y(), point.Z()}; }
inline MvGeVector3d fromOcct(const gp_Vec& vector) { return {vector.X(), vector.Y(), vector.Z()}; }

// The distinct knots of one direction of a spline. Refuses knots that do not fit the degree and the control points.
struct DistinctKnots {
  DistinctKnots(const MvGeKnotVector& knots, int degree, int numControlPoints);

  TColStd_Array1OfReal values;
  TColStd_Array1OfInteger multiplicities;
};

// The weights of a rational spline, or none for weights that are absent or all zero. Refuses all others.
MvDoubleArray checkedWeights(const MvDoubleArray& weights, size_t numControlPoints);

}  // namespace ge
