#pragma once

#include <cmath>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>

// Cuts every span of the spline into the given number each way, which leaves its shape as it is.
inline Handle(Geom_BSplineSurface) refined(const Handle(Geom_BSplineSurface) & spline, int uCuts, int vCuts) {
  const TColStd_Array1OfReal u = spline->UKnots(), v = spline->VKnots();
  for (int i = u.Lower(); i < u.Upper(); ++i) {
    for (int k = 1; k < uCuts; ++k) spline->InsertUKnot(std::lerp(u(i), u(i + 1), double(k) / uCuts), 1, 0);
  }
  for (int i = v.Lower(); i < v.Upper(); ++i) {
    for (int k = 1; k < vCuts; ++k) spline->InsertVKnot(std::lerp(v(i), v(i + 1), double(k) / vCuts), 1, 0);
  }
  return spline;
}
