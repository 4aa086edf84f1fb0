/*
 * Takes curves, surfaces and transforms across the border between the kernel and OCCT and back,
 * and checks that the geometry survives. Lowering turns a kernel shape into an OCCT one, and
 * adopting turns an OCCT shape into a kernel one with the range or sense that goes with it. The
 * two expectFaithful helpers compare an adopted shape with its source, and the tests add what kind
 * of shape should come out. Samples come from shapes.h, while the special OCCT cases are built in
 * place.
 */
#include <Geom2d_Circle.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>

#include "geometry/occt_geometry.h"
#include "shapes.h"

using namespace kernel;

namespace {

// The adopted surface passes through the source's points, with the normal and the parameters that it claims.
void expectFaithful(const AdoptedSurface& adopted, const Handle(Geom_Surface) & source, const SPApar_box& bounds) {
  for (const SPApar_pos& uv : pointsIn(bounds)) {
    gp_Pnt point;
    gp_Vec du;
    gp_Vec dv;
    // The source's own parameters serve as the guess for the foot, which picks the right sheet
    // where a surface passes near or through itself.
    source->D1(uv.u, uv.v, point, du, dv);
    const surface_foot foot = adopted.surface->point_perp(fromOcct(point), uv);
    ASSERT_TRUE(near(foot.position, fromOcct(point), 1e-6));
    // A reversed surface has its normal against the source's du ^ dv, so the factors change
    // places.
    ASSERT_TRUE(near(foot.normal, normalise(fromOcct(adopted.reversed ? dv ^ du : du ^ dv)), 1e-4));
    // Parameters are compared just where the adopted surface claims to share them; otherwise
    // position and normal are enough.
    ASSERT_TRUE(!adopted.sameParameters || near(adopted.surface->eval_position(uv), fromOcct(point), 1e-6));
  }
}

// The ends must match in order, but a point between them is found by its foot, since the adopted
// curve may run at another pace. Comparing directions there also catches a curve that runs the
// wrong way.
void expectFaithful(const AdoptedCurve& adopted, const Handle(Geom_Curve) & source, const SPAinterval& range) {
  const curve& c = *adopted.curve;
  EXPECT_TRUE(near(c.eval_position(adopted.range.start_pt()), fromOcct(source->Value(range.start_pt())), 1e-7));
  EXPECT_TRUE(near(c.eval_position(adopted.range.end_pt()), fromOcct(source->Value(range.end_pt())), 1e-7));
  const double t = range.interpolate(0.37);
  const curve_foot foot = c.closest_point(fromOcct(source->Value(t)), adopted.range);
  EXPECT_TRUE(near(foot.position, fromOcct(source->Value(t)), 1e-7));
  EXPECT_TRUE(near(foot.direction, normalise(fromOcct(source->DN(t, 1))), 1e-5));
}

Handle(Geom_Curve) lowered(const curve& c) { return lowerCurve(c).curve; }

}  // namespace

TEST(Conversion, TransformsActAlike) {
  const SPAposition p(1, 2, 3);
  // Each direction of the conversion is held against the kernel's own product, so two errors that
  // cancel in a round trip would still show in the first check.
  EXPECT_TRUE(near(fromOcct(toOcct(p).Transformed(toOcct(scaledMirror()))), p * scaledMirror()));
  EXPECT_TRUE(near(p * fromOcct(toOcct(scaledMirror())), p * scaledMirror()));
}

TEST(Conversion, CurvesComeBackAsTheyWere) {
  for (const auto& [name, c] : sampleCurves()) {
    SCOPED_TRACE(name);
    const LoweredCurve twin = lowerCurve(*c);
    const SPAinterval whole = pieceOf(*c);
    for (double fraction : {0.0, 0.3, 0.95}) {
      const double t = whole.interpolate(fraction);
      // The twin may have other parameters than the kernel curve, so t has to go through
      // twin.parameter first.
      EXPECT_TRUE(near(fromOcct(twin.curve->Value(twin.parameter(t))), c->eval_position(t)));
    }
    // On a closed curve the range runs from 0.5 to 1.2 of the piece, past its end, so the adopted
    // range crosses the seam.
    const SPAinterval range(twin.parameter(whole.interpolate(0.5)),
                            twin.parameter(whole.interpolate(c->closed() ? 1.2 : 0.9)));
    const AdoptedCurve back = adoptCurve(twin.curve, range.start_pt(), range.end_pt(), false);
    EXPECT_TRUE(same_curve(*back.curve, *c));
    EXPECT_EQ(back.curve->periodic(), c->periodic());
    expectFaithful(back, twin.curve, range);
  }
}

TEST(Conversion, PeriodicSplinesHaveNoCornerAtTheSeam) {
  // The first knot is the seam. Multiplicity 1 on a cubic keeps the second derivative continuous
  // there, while a clamped knot would allow a corner.
  EXPECT_EQ(toOcct(periodicCubic())->Multiplicity(1), 1);
  EXPECT_EQ(toOcct(lumpyTube())->UMultiplicity(1), 1);

  const Handle(Geom_BSplineSurface) turned = toOcct(lumpyTube());
  // Swapping the directions makes v the periodic one, which tests the other branch. The parameters
  // swap too, so (0.3, 0.2) here is (0.2, 0.3) on the tube.
  turned->ExchangeUV();
  const Handle(Geom_BSplineSurface) again = toOcct(fromOcct(*turned));
  EXPECT_EQ(again->VMultiplicity(1), 1);
  EXPECT_TRUE(near(fromOcct(again->Value(0.3, 0.2)), bs3_surface_eval(lumpyTube(), {0.2, 0.3}).position));
}

TEST(Conversion, SplinesThatAreLinesOrConicsAreRecognised) {
  for (const auto& [name, c] : sampleCurves()) {
    // For a circle these are a whole turn, an arc across the seam at 2 pi (about 6.28), and a
    // short arc of 0.4 radians.
    for (const SPAinterval& piece : {SPAinterval(0, SPA_2PI), SPAinterval(5, 7), SPAinterval(1, 1.4)}) {
      if (is_intcurve(*c)) continue;
      SCOPED_TRACE(name + " from " + std::to_string(piece.start_pt()));
      const Handle(Geom_Curve) source = toOcct(bs3_curve_make_cur(*c, piece));
      const AdoptedCurve adopted = adoptCurve(source, piece.start_pt(), piece.end_pt(), false);
      EXPECT_TRUE(same_curve(*adopted.curve, *c));
      expectFaithful(adopted, source, piece);
      // With true as the last argument the same source stays a spline, even where a simpler curve
      // would fit.
      EXPECT_TRUE(is_intcurve(*adoptCurve(source, piece.start_pt(), piece.end_pt(), true).curve));
    }
  }
}

TEST(Conversion, OtherCurvesBecomeSplines) {
  // A curve at a constant distance from an ellipse is in general no ellipse, so its offset below
  // has to become a spline.
  const Handle(Geom_Curve) oval = lowered(ellipse({0, 0, 0}, {0, 0, 1}, {3, 0, 0}, 0.5));
  const std::pair<Handle(Geom_Curve), SPAinterval> sources[] = {
      {new Geom_Parabola(gp::XOY(), 2), {-3, 1}},
      {new Geom_Hyperbola(gp::XOY(), 2, 1), {-1, 2}},
      {new Geom_OffsetCurve(oval, 1, gp::DZ()), {0.5, 4}},
      {toOcct(periodicCubic()), {1.2, 1.2001}},  // so short that it is all but straight
  };
  for (const auto& [source, range] : sources) {
    SCOPED_TRACE(source->DynamicType()->Name());
    const AdoptedCurve adopted = adoptCurve(source, range.start_pt(), range.end_pt(), false);
    EXPECT_TRUE(is_intcurve(*adopted.curve));
    expectFaithful(adopted, source, range);
  }
}

TEST(Conversion, ParameterCurvesKeepTheirParameters) {
  const Handle(Geom2d_Curve) circle = new Geom2d_Circle(gp::OX2d(), 2);
  const Handle(Geom2d_Curve) spline = toOcct(adoptParameterCurve(circle, 1, 5));
  // Equal points at an equal parameter are asked for, not just an equal shape: a rational arc
  // would trace the circle at another pace.
  EXPECT_LT(spline->Value(2.3).Distance(circle->Value(2.3)), 1e-8);
  // The spline covers 1 to 5. Adopting part of it must cut it to exactly 2 to 3 without moving the
  // parameters to start from 0.
  const bs2_curve piece = adoptParameterCurve(spline, 2, 3);
  EXPECT_EQ(bs2_curve_range(piece), SPAinterval(2, 3));
  EXPECT_LT((bs2_curve_eval(piece, 2.3).position - fromOcct(circle->Value(2.3))).len(), 1e-8);
}

TEST(Conversion, SurfacesComeBackAsTheyWere) {
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    // Wide enough to take in a cone's apex.
    const LoweredSurface twin = lowerSurface(*s, enlarge_box(boxOf(*s, patchOf(*s)), 10));
    const AdoptedSurface back = adoptSurface(twin.surface, twin.bounds, false);
    expectFaithful(back, twin.surface, twin.bounds);
    EXPECT_TRUE(same_surface(*back.surface, *s));
    for (const SPApar_pos& uv : pointsIn(patchOf(*s))) {
      const SPAposition point = s->eval_position(uv);
      const SPAunit_vector normal = back.surface->point_normal(point);
      // Each flag tells of one flip of the normal, on the way out and on the way back. Two flips
      // cancel, so the normal is turned just when the flags differ.
      ASSERT_TRUE(near(twin.reversed == back.reversed ? normal : -normal, s->eval_normal(uv), 1e-7));
      // The projection is confined to the twin's bounds, so bounds that leave out part of the
      // patch would put the foot too far away.
      const GeomAPI_ProjectPointOnSurf foot(toOcct(point), twin.surface, twin.bounds.low().u, twin.bounds.high().u,
                                            twin.bounds.low().v, twin.bounds.high().v);
      ASSERT_LT(foot.LowerDistance(), 1e-6);
    }
  }
}

TEST(Conversion, SplinesThatAreAnalyticAreRecognised) {
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    const SPApar_box patch = patchOf(*s);
    const Handle(Geom_Surface) source = toOcct(bs3_surface_make_approx(*s, patch, 1));
    const AdoptedSurface adopted = adoptSurface(source, patch, false);
    EXPECT_TRUE(same_surface(*adopted.surface, *s));
    expectFaithful(adopted, source, patch);
    // The flag that keeps splines works for surfaces as it does for curves.
    EXPECT_TRUE(is_spline(*adoptSurface(source, patch, true).surface));
  }
}

TEST(Conversion, SweptAndOffsetSurfacesTakeTheSimplestForm) {
  const auto extruded = [](const curve& c, const gp_Dir& d) {
    return new Geom_SurfaceOfLinearExtrusion(lowered(c), d);
  };
  const auto revolved = [](const curve& c) { return new Geom_SurfaceOfRevolution(lowered(c), gp::OZ()); };
  // A circle of radius 2 in the xz plane, centred x from the axis of revolution, or an ellipse if
  // the ratio is not 1. At x = 0 it sweeps a sphere, at 5 a ring, and at 1 a torus that crosses
  // itself.
  const auto meridian = [](double x, double ratio = 1) { return ellipse({x, 0, 1}, {0, 1, 0}, {2, 0, 0}, ratio); };
  const Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(gp::XOY(), 2);
  gp_Ax3 leftHanded = gp::XOY();
  // With y reversed, du ^ dv points the other way, so the plane and cylinder on these axes need
  // the reversed flag to be right.
  leftHanded.YReverse();
  const SPApar_box part({0.5, 2}, SPAinterval(0.2, 1.2));
  // A full turn that starts at 1 rather than 0, so the seam lies inside the bounds.
  const SPApar_box round({1, 1 + SPA_2PI}, SPAinterval(0.2, 1.2));
  // Here v lies beyond the axis or apex. On the torus of radii 1 and 2, 1 + 2 cos v is about -0.88
  // at v = 2.8; on the cone, 0.5 + v sin(-0.5) is about -0.84.
  const SPApar_box farSide({0.5, 2}, SPAinterval(2.8, 3.4));

  // Cylinders count as cone_type. The hyperboloid comes from a line skew to the axis, and the
  // offset of an elliptic cylinder is not elliptic, so both have to be splines.
  const std::tuple<const char*, Handle(Geom_Surface), SPApar_box, surface_type> cases[] = {
      {"extruded line", extruded(straight({0, 0, 0}, {1, 0, 1}), gp::DZ()), part, plane_type},
      {"circle extruded at a slant", extruded(meridian(0), {1, 1, 1}), part, cone_type},
      {"extruded spline", extruded(intcurve(periodicCubic()), gp::DZ()), part, spline_type},
      {"disc", revolved(straight({0, 0, 1}, {1, 0, 0})), round, plane_type},
      {"cylinder", revolved(straight({1, 0, 0}, {0, 0, -1})), round, cone_type},
      {"cone", revolved(straight({0, 0, 0}, {1, 0, -2})), part, cone_type},
      {"hyperboloid", revolved(straight({1, 0, 0}, {0, 1, 1})), round, spline_type},
      {"sphere", revolved(meridian(0)), part, sphere_type},
      {"torus", revolved(meridian(5)), round, torus_type},
      {"apple", revolved(meridian(1)), part, torus_type},
      {"lemon", revolved(meridian(1)), farSide, torus_type},
      {"revolved ellipse", revolved(meridian(5, 0.5)), round, spline_type},
      {"inside of a crossing torus", new Geom_ToroidalSurface(gp::XOY(), 1, 2), farSide, torus_type},
      {"far nappe", new Geom_ConicalSurface(gp::XOY(), -0.5, 0.5), farSide, cone_type},
      {"cone based on its apex", new Geom_ConicalSurface(gp::XOY(), 0.5, 0), part, cone_type},
      {"left-handed plane", new Geom_Plane(leftHanded), part, plane_type},
      {"left-handed cylinder", new Geom_CylindricalSurface(leftHanded, 1), part, cone_type},
      {"offset cylinder", new Geom_OffsetSurface(cylinder, -0.5), part, cone_type},
      {"offset elliptic cylinder", new Geom_OffsetSurface(extruded(meridian(0, 0.5), gp::DY()), 0.3), round,
       spline_type},
      {"offset spline", new Geom_OffsetSurface(toOcct(lumpyTube()), 0.2), {{0.2, 2}, SPAinterval(0, 1)}, spline_type},
  };
  for (const auto& [name, source, bounds, type] : cases) {
    SCOPED_TRACE(name);
    const AdoptedSurface adopted = adoptSurface(source, bounds, false);
    // The type alone would not show that the surface has the right size and place, so the
    // comparison with the source follows.
    EXPECT_EQ(adopted.surface->type(), type);
    expectFaithful(adopted, source, bounds);
  }
}
