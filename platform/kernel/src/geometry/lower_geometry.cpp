/*
 * Turns the kernel's curves, surfaces and transforms into Open CASCADE's, and transforms back
 * again. lowerCurve and lowerSurface choose by type: splines hand over the object they hold, while
 * the other shapes are built on axes that frameAt checks. Parameters may differ between the two
 * sides, so a lowered curve carries a scale and a shift, and a lowered surface carries its bounds
 * in Open CASCADE's parameters and a flag for its handedness. Planes and cones have no end of
 * their own and are cut to the region asked for, with a margin.
 */
#include <algorithm>

#include <GeomConvert.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/revolution.h"
#include "runtime/errors.h"

namespace kernel {
namespace {

constexpr SPAinterval kOneTurn(0, SPA_2PI);

// x need not be perpendicular to z, as gp_Ax2 keeps just its perpendicular part. It must not be
// parallel to z, though, and the cross product tests that before Open CASCADE would throw.
gp_Ax2 frameAt(const SPAposition& origin, const SPAvector& z, const SPAvector& x) {
  requireUsable((origin - SPAposition()).len(), z.len(), x.len());
  require((z * x).len() > 0, GEOMETRY_DEGENERATE, "the geometry has no axes");
  return {toOcct(origin), toOcct(normalise(z)), toOcct(normalise(x))};
}

LoweredCurve lowerEllipse(const ellipse& source) {
  const double major = source.GetMajorAxisLength();
  const double minor = major * source.radius_ratio;
  require(minor > 0 && isUsable(minor), GEOMETRY_DEGENERATE, "the ellipse has no size");
  const gp_Ax2 frame = frameAt(source.centre, source.normal, source.major_axis);
  if (source.circular()) return {new Geom_Circle(frame, major)};
  // Geom_Ellipse wants the longer radius first, but the ratio here may exceed 1. Then the minor
  // axis becomes the first one, and parameters shift by a quarter turn: t = pi / 2, the tip of the
  // longer axis, becomes 0.
  if (minor < major) return {new Geom_Ellipse(frame, major, minor)};
  // Open CASCADE starts at the longer axis.
  return {new Geom_Ellipse(frameAt(source.centre, source.normal, source.minor_axis()), minor, major), 1, -SPA_PI / 2};
}

// The region with its margin. Without one, any patch about the surface's origin will do.
SPAbox roomAround(const SPAbox& region, const surface& source) {
  if (region.empty() || !region.finite()) return enlarge_box(SPAbox(source.eval_position({})), 1);
  // A tenth of the diagonal, so a region 50 across gets 5 on every side. The fixed minimum gives
  // width to a region that is a single point.
  return enlarge_box(region, std::max(0.1 * region.diagonal(), 1e-4));
}

// The bounds are measured from the root point along the same two axes that Open CASCADE derives
// from the frame, x and then normal times x, so they are its u and v as they stand.
LoweredSurface lowerPlane(const plane& source, const SPAbox& room) {
  const SPAunit_vector x = normalise(source.u_deriv);
  return {new Geom_Plane(frameAt(source.root_point, source.normal, x)),
          false,
          {room.extent_along(source.root_point, x), room.extent_along(source.root_point, source.normal * x)}};
}

// v is the height above the base. The sections are Open CASCADE's smooth form of a circle, stretched.
Handle(Geom_Surface) ellipticCone(const cone& source, const SPAinterval& heights) {
  // The poles of a unit circle serve as factors for the two axes of the base, so one set of poles
  // and weights describes every section.
  const Handle(Geom_BSplineCurve) circle =
      GeomConvert::CurveToBSplineCurve(new Geom_Circle(gp::XOY(), 1), Convert_RationalC1);
  const Revolution frame(source);
  TColgp_Array2OfPnt poles(1, circle->NbPoles(), 1, 2);
  TColStd_Array2OfReal weights(1, circle->NbPoles(), 1, 2);
  TColStd_Array1OfReal knots(1, 2);
  TColStd_Array1OfInteger multiplicities(1, 2);
  // A cone is straight along its height, so two rows of poles, at the lowest and the highest
  // section, joined with degree 1 give it exactly.
  for (int j : {1, 2}) {
    const double height = j == 1 ? heights.start_pt() : heights.end_pt();
    // height_at(1) is the height gained per unit of the cone's own parameter, so the quotient is
    // the parameter at this height.
    const Meridian section{source.radius_at(height / source.height_at(1)), height};
    // The heights themselves are the knots, which is what makes v the height. Multiplicity 2 at
    // degree 1 makes the surface begin and end at its rows of poles.
    knots(j) = height;
    multiplicities(j) = 2;
    for (int i = 1; i <= circle->NbPoles(); ++i) {
      const SPAvector spoke = frame.x * circle->Pole(i).X() + frame.y * circle->Pole(i).Y();
      poles(i, j) = toOcct(frame.centre + frame.offset(section, spoke));
      // Both rows carry the same weights; with different ones v would no longer grow evenly with
      // the height.
      weights(i, j) = circle->Weight(i);
    }
  }
  return new Geom_BSplineSurface(poles, weights, circle->Knots(), knots, circle->Multiplicities(), multiplicities,
                                 circle->Degree(), 1, true, false);
}

LoweredSurface lowerCone(const cone& source, const SPAbox& room) {
  const ellipse& base = source.base;
  const Handle(Geom_Curve) section = lowerEllipse(base).curve;
  const SPAinterval along = source.natural_range().u_range();
  // The natural range, turned into heights, ends at the apex. Intersecting with it keeps the patch
  // on one side of the apex, and a region wholly beyond leaves nothing and is refused below.
  const SPAinterval heights = room.extent_along(base.centre, base.normal) &
                              SPAinterval(source.height_at(along.start_pt()), source.height_at(along.end_pt()));
  require(heights.length() > 0, GEOMETRY_DEGENERATE, "the region lies beyond the apex of the cone");

  const gp_Ax2 frame = frameAt(base.centre, base.normal, base.major_axis);
  // These bounds hold for the three forms whose v is the height; the circular cone replaces them.
  LoweredSurface lowered{nullptr, source.hollow(), {kOneTurn, heights}};
  if (!source.circular() && source.cylinder()) {
    lowered.surface = new Geom_SurfaceOfLinearExtrusion(section, frame.Direction());
  } else if (!source.circular()) {
    lowered.surface = ellipticCone(source, heights);
  } else if (source.cylinder()) {
    lowered.surface = new Geom_CylindricalSurface(frame, base.GetMajorAxisLength());
  } else {
    // The arc tangent of the quotient stays within a quarter turn either way, whatever the signs
    // of the two. If both change sign the angle stays the same.
    const double angle = std::atan(source.sine_angle / source.cosine_angle);
    lowered.surface = new Geom_ConicalSurface(frame, angle, base.GetMajorAxisLength());
    // Open CASCADE measures v of a cone along its slope, not its axis. At an angle of 60 degrees,
    // a height of 3 is a v of 6.
    lowered.bounds = {kOneTurn, {heights.start_pt() / std::cos(angle), heights.end_pt() / std::cos(angle)}};
  }
  return lowered;
}

LoweredSurface lowerSphere(const sphere& source) {
  requireUsable(source.radius);
  // Open CASCADE takes no negative radius, so the sign is dropped here and the hollow flag is
  // passed on beside it. The kernel's u, from pole to pole, is Open CASCADE's v, so it comes
  // second in the bounds.
  return {new Geom_SphericalSurface(frameAt(source.centre, source.pole_dir, source.uv_oridir), std::abs(source.radius)),
          source.hollow(),
          {kOneTurn, source.natural_range().u_range()}};
}

LoweredSurface lowerTorus(const torus& source) {
  requireUsable(source.major_radius, source.minor_radius);
  const gp_Ax2 frame = frameAt(source.centre, source.normal, source.uv_oridir);
  const double minor = std::abs(source.minor_radius);
  const SPAinterval around = source.natural_range().u_range();
  if (!source.lemon()) {
    // Open CASCADE's box of a torus leaves out all that lies at a negative v.
    const SPAinterval apple(SPA_2PI + around.start_pt(), SPA_2PI + around.end_pt());
    // Adding a turn names the same points of the circle: an arc from -2 to 2 becomes about 4.28 to
    // 8.28, all positive. A torus that does not meet itself takes the whole circle.
    return {new Geom_ToroidalSurface(frame, source.major_radius, minor),
            source.hollow(),
            {kOneTurn, source.degenerate() ? apple : kOneTurn}};
  }
  // The circle starts on its far side, so that the arc does not cross its seam.
  const SPAvector x = source.uv_oridir;
  // Half a turn is added because the circle's first axis is -x, which leaves the points where they
  // were. An arc from -1 to 1 becomes about 2.14 to 4.14, clear of the seam at 0.
  const SPAinterval arc(SPA_PI + around.start_pt(), SPA_PI + around.end_pt());
  const Handle(Geom_Curve) profile = new Geom_TrimmedCurve(
      new Geom_Circle(frameAt(source.centre + x * source.major_radius, x * source.normal, -x), minor), arc.start_pt(),
      arc.end_pt());
  return {new Geom_SurfaceOfRevolution(profile, frame.Axis()), source.hollow(), {kOneTurn, arc}};
}

}  // namespace

// The kernel multiplies row vectors and Open CASCADE column vectors, so the matrix is transposed.
// A shear is refused, since gp_Trsf holds no more than a similarity.
gp_Trsf toOcct(const SPAtransf& transform) {
  requireSimilarity(transform);
  const SPAmatrix m = transform.affine().transpose() * transform.scaling();
  const SPAvector& shift = transform.translation();
  gp_Trsf result;
  // A transform within tolerance of the identity becomes the exact identity, which gp_Trsf is by
  // default.
  if (transform.identity()) return result;
  result.SetValues(m.element(0, 0), m.element(0, 1), m.element(0, 2), shift.x(),  //
                   m.element(1, 0), m.element(1, 1), m.element(1, 2), shift.y(),  //
                   m.element(2, 0), m.element(2, 1), m.element(2, 2), shift.z());
  return result;
}

SPAtransf fromOcct(const gp_Trsf& transform) {
  // A column is the image of an axis, scale included, and becomes a row here. The constructor of
  // SPAtransf separates the scale again.
  const auto column = [&](int j) {
    return SPAvector(transform.Value(1, j), transform.Value(2, j), transform.Value(3, j));
  };
  return {SPAmatrix(column(1), column(2), column(3)), column(4)};
}

LoweredCurve lowerCurve(const curve& source) {
  if (is_intcurve(source)) return {toOcct(static_cast<const intcurve&>(source).cur())};
  if (is_ellipse(source)) return lowerEllipse(static_cast<const ellipse&>(source));
  const auto& line = static_cast<const straight&>(source);
  // Any perpendicular will do, since just the main axis of the frame is used. Open CASCADE
  // measures along the line by length, so at a scale of 2 the parameter 3 becomes 6.
  return {new Geom_Line(frameAt(line.root_point, line.direction, make_ortho(line.direction)).Axis()), line.param_scale};
}

// The region matters just for planes and cones; the others come with their natural range. A type
// not named here is cast to a spline, so a new kind of surface needs a case of its own.
LoweredSurface lowerSurface(const surface& source, const SPAbox& region) {
  switch (source.type()) {
    case plane_type: return lowerPlane(static_cast<const plane&>(source), roomAround(region, source));
    case cone_type: return lowerCone(static_cast<const cone&>(source), roomAround(region, source));
    case sphere_type: return lowerSphere(static_cast<const sphere&>(source));
    case torus_type: return lowerTorus(static_cast<const torus&>(source));
    default: return {toOcct(static_cast<const spline&>(source).sur()), source.left_handed_uv(), source.natural_range()};
  }
}

}  // namespace kernel
