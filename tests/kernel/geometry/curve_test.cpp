/*
 * Checks the kernel's curves and parameter curves by themselves: evaluation, feet of points,
 * boxes, lengths, and conversion to splines. Most tests go through sampleCurves and use pieceOf to
 * get a finite range where the curve has none. Closed curves are also taken past the end of that
 * range, to cross the seam.
 */
#include "kernel/pcurve.h"
#include "shapes.h"

namespace {

// The end itself is left out: on a closed curve it is the same point as the start, so its
// parameter could not be told from the point.
constexpr double kFractions[] = {0, 0.13, 0.4, 0.77, 0.99};

// Each leg takes one unit of parameter, though the legs are 10, 1 and 10 long.
intcurve zigzag() {
  return intcurve(bs3_curve_from_ctrlpts(
      {.degree = 1, .points = {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}}, .knots = {0, 0, 1, 2, 3, 3}}));
}

}  // namespace

TEST(Curve, KeepsItsParametersWhenMirroredAndNegatesThemWhenReversed) {
  for (const auto& [name, c] : sampleCurves()) {
    SCOPED_TRACE(name);
    const auto mirrored = c->copy();
    *mirrored *= scaledMirror();
    const auto negated = c->copy();
    negated->negate();
    for (double fraction : kFractions) {
      const double t = pieceOf(*c).interpolate(fraction);
      EXPECT_TRUE(near(mirrored->eval_position(t), c->eval_position(t) * scaledMirror()));
      EXPECT_TRUE(near(negated->eval_position(-t), c->eval_position(t)));
      EXPECT_TRUE(near(negated->eval_deriv(-t), -c->eval_deriv(t), 1e-7));
    }
    EXPECT_TRUE(same_curve(*c, *negated));
    EXPECT_FALSE(*c == *negated);
    // This moves the negated copy in place, so it has to come after the comparisons above.
    EXPECT_FALSE(same_curve(*c, *negated *= translate_transf({0, 0, 1e-4})));
  }
}

TEST(Curve, FindsTheFootOfPointsOnAndBesideIt) {
  for (const auto& [name, c] : sampleCurves()) {
    SCOPED_TRACE(name);
    for (double fraction : kFractions) {
      const double t = pieceOf(*c).interpolate(fraction);
      const SPAposition beside = c->eval_position(t) + make_ortho(c->eval_deriv(t)) * 0.05;
      EXPECT_NEAR(c->param(c->eval_position(t)), t, 1e-9);
      EXPECT_NEAR(c->param(beside, t + 0.01), t, 1e-8);
      EXPECT_FALSE(c->test_point(beside, 0.04));
      // A foot on a periodic curve is reported in the turn nearest the guess, here two periods
      // down.
      EXPECT_NEAR(c->param(beside, t - 2 * c->param_period()), t - 2 * c->param_period(), 1e-8);
    }
  }
}

TEST(Curve, FindsTheFootBesideACornerAndWithinALimit) {
  EXPECT_NEAR(zigzag().param({9.9, 0.01, 0}), 0.99, 1e-12);
  // The nearest point is the corner at (10, 0, 0), where two legs meet and neither has a
  // perpendicular foot.
  EXPECT_NEAR(zigzag().param({12, -1, 0}), 1, 1e-12);

  ellipse arc({0, 0, 0}, {0, 0, 1}, {2, 0, 0});
  arc.limit({-1, 1});
  EXPECT_NEAR(arc.param(arc.eval_position(-0.5)), -0.5, 1e-12);
  // On the full circle the foot would be at pi / 2, about 1.57; the limit stops it at 1.
  EXPECT_NEAR(arc.closest_point({0, 5, 0}).param, 1, 1e-12);
  // A whole turn may be a rounding error too long.
  EXPECT_NEAR(ellipse({}, {0, 0, 1}, {1, 0, 0}).closest_point({0, 5, 0}, {6, 6 + SPA_2PI + 1e-14}).param, 2.5 * SPA_PI,
              1e-9);
}

TEST(Curve, HasATightBox) {
  for (const auto& [name, c] : sampleCurves()) {
    SCOPED_TRACE(name);
    const SPAinterval whole = pieceOf(*c);
    const SPAinterval piece(whole.interpolate(0.3), whole.interpolate(c->closed() ? 1.15 : 0.95));
    SPAbox sampled;
    for (int i = 0; i <= 2000; ++i) sampled |= c->eval_position(piece.interpolate(i / 2000.0));
    // Comparing with sampled points rejects a box that is too wide as well as one that is too
    // small. The tolerance allows for an extreme between two samples.
    EXPECT_TRUE(near(c->bound(piece).low(), sampled.low(), 5e-5));
    EXPECT_TRUE(near(c->bound(piece).high(), sampled.high(), 5e-5));
  }
}

TEST(Curve, MeasuresLengthAndCurvature) {
  const ellipse oval({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5);
  constexpr double kPerimeter = 9.688448220547675;
  EXPECT_NEAR(oval.length(0, SPA_2PI), kPerimeter, 1e-11);
  // Bounds given backwards yield a negative length.
  EXPECT_NEAR(intcurve(bs3_curve_make_cur(oval, {0, SPA_2PI})).length(SPA_2PI, 0), -kPerimeter, 1e-10);
  EXPECT_NEAR(oval.length_param(0, -1.25 * kPerimeter), -2.5 * SPA_PI, 1e-10);
  // Five units reach the corner at parameter 1, and the remaining 0.5 is half of the short leg:
  // 1.5.
  EXPECT_NEAR(zigzag().length_param(0.5, 5.5), 1.5, 1e-10);
  // Just 16 units remain from 0.5, so a length of 100 stops at the end.
  EXPECT_EQ(zigzag().length_param(0.5, 100), 3);
  // The vector points to the centre, and its length is 2 / 1², from the half axes 2 and 1.
  EXPECT_TRUE(near(oval.point_curvature({2, 0, 0}), {-2, 0, 0}));
}

TEST(Curve, BecomesASplineOfTheSameShapeAcrossItsSeam) {
  for (const auto& [name, c] : sampleCurves()) {
    SCOPED_TRACE(name);
    const SPAinterval whole = pieceOf(*c);
    const SPAinterval piece(whole.interpolate(0.6), whole.interpolate(c->closed() ? 1.3 : 0.9));
    const intcurve made(bs3_curve_make_cur(*c, piece));
    EXPECT_NEAR(made.param_range().start_pt(), piece.start_pt(), 1e-12);
    EXPECT_TRUE(near(made.eval_position(piece.start_pt()), c->eval_position(piece.start_pt())));
    EXPECT_TRUE(near(made.eval_position(piece.end_pt()), c->eval_position(piece.end_pt())));
    // Between the ends the spline may run at another pace, so just its shape is checked.
    EXPECT_TRUE(c->test_point(made.eval_position(piece.interpolate(0.37)), 1e-9));
  }
}

TEST(Curve, OnASurfaceFollowsItsParameterCurve) {
  const bs2_curve path = bs2_curve_interp(std::vector<SPApar_pos>{{0.1, 0}, {0.9, 3}, {1.2, 1}, {1.8, 2}});
  const intcurve c(par_int_cur{wavySheet(), path});
  for (double fraction : kFractions) {
    const double t = bs2_curve_range(path).interpolate(fraction);
    EXPECT_TRUE(
        near(c.eval_position(t), bs3_surface_eval(wavySheet(), bs2_curve_eval(path, t).position).position, 1e-7));
  }
}

TEST(ParameterCurve, IsTrimmedNegatedAndInverted) {
  pcurve c(bs2_curve_interp(std::vector<SPApar_pos>{{0, 0}, {1, 1}, {2, 0}}, std::vector<double>{0, 1, 2}));
  EXPECT_NEAR(c.bound().high().v, 1, 1e-12);
  EXPECT_FALSE(bs2_curve_linear(c.cur(), 1e-3));
  c.set_checked_range({0.5, 7});
  c.negate();
  // The range asked for, 0.5 to 7, was cut to the curve's end at 2, and negating then swapped and
  // negated both ends.
  EXPECT_EQ(c.param_range(), SPAinterval(-2, -0.5));
  EXPECT_NEAR(c.param({1, 1.2}), -1, 1e-10);
  EXPECT_EQ(errorOf([&] { c.set_checked_range({3, 4}); }), API_BAD_ARGUMENT);
  EXPECT_EQ(errorOf([] { pcurve().eval(0); }), API_BAD_ARGUMENT);
}
