#pragma once

// Geometry to and from Open CASCADE. These functions may throw its exceptions, so they run inside apiCall or guarded.

#include <memory>

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "kernel/curve.h"
#include "kernel/surface.h"

namespace kernel {

inline gp_Pnt toOcct(const SPAposition& p) { return {p.x(), p.y(), p.z()}; }
inline gp_Vec toOcct(const SPAvector& v) { return {v.x(), v.y(), v.z()}; }
inline gp_Dir toOcct(const SPAunit_vector& v) { return {v.x(), v.y(), v.z()}; }
inline gp_Pnt2d toOcct(const SPApar_pos& uv) { return {uv.u, uv.v}; }
// Refuses a shear with API_UNSUPPORTED.
gp_Trsf toOcct(const SPAtransf& transform);

inline SPAposition fromOcct(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }
inline SPAvector fromOcct(const gp_Vec& v) { return {v.X(), v.Y(), v.Z()}; }
inline SPAunit_vector fromOcct(const gp_Dir& v) { return {v.X(), v.Y(), v.Z()}; }
inline SPApar_pos fromOcct(const gp_Pnt2d& uv) { return {uv.X(), uv.Y()}; }
SPAtransf fromOcct(const gp_Trsf& transform);

// Splines keep their parameters both ways, and the result shares nothing with its source.
Handle(Geom_BSplineCurve) toOcct(const bs3_curve& bs);
Handle(Geom2d_BSplineCurve) toOcct(const bs2_curve& bs);
Handle(Geom_BSplineSurface) toOcct(const bs3_surface& bs);
bs3_curve fromOcct(const Geom_BSplineCurve& spline);
bs2_curve fromOcct(const Geom2d_BSplineCurve& spline);
bs3_surface fromOcct(const Geom_BSplineSurface& spline);

// That piece of any parameter curve as a spline over the same range, with the same parameters.
bs2_curve adoptParameterCurve(const Handle(Geom2d_Curve) & source, double first, double last);

// A fresh, whole curve that runs the same way as ours.
struct LoweredCurve {
  Handle(Geom_Curve) curve;
  double scale = 1;
  double shift = 0;

  double parameter(double ours) const { return ours * scale + shift; }
};
LoweredCurve lowerCurve(const curve& source);

// A fresh surface with a right-handed frame. A spline keeps its (u, v); on the others but the plane u goes round the
// axis from 0 to 2 pi. An elliptic cylinder is a surface of extrusion, an elliptic cone a periodic B-spline that is
// linear in v, a lemon a surface of revolution.
struct LoweredSurface {
  Handle(Geom_Surface) surface;
  bool reversed = false;  // its Du x Dv opposes our normal
  // In its own parameters: a finite patch that covers the region with a margin, but ends at an apex and where an
  // apple or lemon meets its axis.
  SPApar_box bounds;
};
LoweredSurface lowerSurface(const surface& source, const SPAbox& region);

// What is a plane, cone, sphere or torus over the bounds becomes one, with its outward normal; anything else a spline.
// With `keepSplines` B-spline and Bezier surfaces stay splines whatever their shape.
struct AdoptedSurface {
  std::unique_ptr<::surface> surface;
  bool reversed = false;        // our normal opposes the source's Du x Dv
  bool sameParameters = false;  // a spline with the source's (u, v), so that its parameter curves hold
};
AdoptedSurface adoptSurface(const Handle(Geom_Surface) & source, const SPApar_box& bounds, bool keepSplines);

// What is a line, circle or ellipse from `first` to `last` becomes one; anything else an intcurve. It runs the same
// way, and `range` is that piece. A B-spline that stays one is kept whole, with its parameters.
struct AdoptedCurve {
  std::unique_ptr<::curve> curve;
  SPAinterval range;
};
AdoptedCurve adoptCurve(const Handle(Geom_Curve) & source, double first, double last, bool keepSplines);

}  // namespace kernel
