/*
 * Checks surfaces against the conventions for parameters, normals and signs, and against each
 * other after copying, moving, negating and conversion to splines. Some tests use small shapes
 * whose answers can be worked out by hand. The others walk through sampleSurfaces, take a finite
 * patch of each and test the points inside it, with SCOPED_TRACE naming the sample that failed.
 * The evaluator is first compared with finite differences; the tests of feet, transforms and
 * splines then use its positions and normals as their reference.
 */
#include "shapes.h"

TEST(Surface, FollowsTheParameterAndSignConventions) {
  const ellipse base({0, 0, 0}, {0, 0, 1}, {3, 0, 0});
  // The negative sine narrows the cone along its axis: radius 3 shrinks by 0.6 / 0.8 per unit of
  // height and vanishes at z = 4. The surface ends there, so a point above the apex has the apex
  // as its foot.
  const cone pointed(base, -0.6, 0.8);
  EXPECT_TRUE(near(pointed.get_apex(), {0, 0, 4}));
  EXPECT_TRUE(near(pointed.eval_position({pointed.param_range_u().start_pt(), 1}), {0, 0, 4}));
  EXPECT_TRUE(near(pointed.point_normal({3, 0, 0}), {0.8, 0, 0.6}));
  EXPECT_TRUE(near(pointed.point_outdir({0, 0, 4}), {0, 0, 1}));
  EXPECT_TRUE(near(pointed.point_perp({0.1, 0, 9}).position, {0, 0, 4}));
  // Flipping both signs keeps the slope, and so the shape, but turns the normal inwards.
  EXPECT_TRUE(near(cone(base, 0.6, -0.8).point_normal({3, 0, 0}), {-0.8, 0, -0.6}));

  // A negative radius also only turns the normal; the position at the pole stays at z = +2.
  EXPECT_TRUE(near(sphere({0, 0, 0}, -2).eval_position({SPA_PI / 2, 1}), {0, 0, 2}));
  EXPECT_TRUE(near(sphere({0, 0, 0}, -2).eval_normal({0, SPA_PI / 2}), {0, -1, 0}));
  EXPECT_TRUE(near(torus({0, 0, 0}, {0, 0, 1}, 5, 2).eval_position({SPA_PI / 2, SPA_PI / 2}), {0, 5, 2}));

  // A negative major radius keeps just the inner part of the self-crossing torus. It reaches 5 - 3
  // = 2 from the axis and meets it at z = 4, since 3, 4 and 5 form a right triangle. At that end
  // the v line shrinks to a point, so there is none to return.
  const torus lemon({0, 0, 0}, {0, 0, 1}, -3, 5);
  EXPECT_TRUE(near(lemon.eval_position({lemon.param_range_u().end_pt(), 2}), {0, 0, 4}));
  EXPECT_EQ(lemon.v_param_line(lemon.param_range_u().end_pt()), nullptr);
  EXPECT_FALSE(lemon.test_point({8, 0, 0}));
  EXPECT_FALSE(torus({0, 0, 0}, {0, 0, 1}, 3, 5).test_point({2, 0, 0}));
}

TEST(Surface, HasDerivativesNormalsAndParameterLinesThatAgree) {
  constexpr double kStep = 1e-6;
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    for (const SPApar_pos& uv : pointsIn(patchOf(*s))) {
      const surface_point at = s->eval(uv);
      const surface_point nextU = s->eval({uv.u + kStep, uv.v});
      const surface_point nextV = s->eval({uv.u, uv.v + kStep});
      // A forward difference is off by about half the step times the next derivative, far below
      // the tolerance of 1e-3.
      ASSERT_TRUE(near((nextU.position - at.position) / kStep, at.du, 1e-3));
      ASSERT_TRUE(near((nextV.position - at.position) / kStep, at.dv, 1e-3));
      ASSERT_TRUE(near((nextU.du - at.du) / kStep, at.duu, 1e-3));
      ASSERT_TRUE(near((nextV.du - at.du) / kStep, at.duv, 1e-3));
      ASSERT_TRUE(near((nextV.dv - at.dv) / kStep, at.dvv, 1e-3));
      // The normal follows the sense of the surface, so the cross product must swap its factors
      // where u and v are left-handed.
      ASSERT_TRUE(near(s->eval_normal(uv), normalise(s->left_handed_uv() ? at.dv * at.du : at.du * at.dv)));
      ASSERT_TRUE(near(s->u_param_line(uv.v)->eval_position(uv.u), at.position));
      ASSERT_TRUE(near(s->v_param_line(uv.u)->eval_position(uv.v), at.position));
    }
  }
}

TEST(Surface, KeepsItsParametersWhenMirroredOrNegated) {
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    const auto mirrored = s->copy();
    *mirrored *= scaledMirror();
    const auto negated = s->copy();
    negated->negate();
    for (const SPApar_pos& uv : pointsIn(patchOf(*s))) {
      ASSERT_TRUE(near(mirrored->eval_position(uv), s->eval_position(uv) * scaledMirror()));
      // Mirroring reverses the handedness of u and v, yet the normal must still be the image of
      // the old one.
      ASSERT_TRUE(near(mirrored->eval_normal(uv), s->eval_normal(uv) * scaledMirror()));
      ASSERT_TRUE(near(negated->eval_position(uv), s->eval_position(uv)));
      ASSERT_TRUE(near(negated->eval_normal(uv), -s->eval_normal(uv)));
    }
    // Equality counts the sense of the normal, whereas same_surface compares the shape alone.
    EXPECT_FALSE(*s == *negated);
    EXPECT_TRUE(same_surface(*s, *negated));
    // The shift is oblique so that no sample merely slides along itself. It changes negated in
    // place, which is why it comes last.
    EXPECT_FALSE(same_surface(*s, *negated *= translate_transf({1e-4, 2e-4, 3e-4})));
  }
  EXPECT_EQ(errorOf([] { sphere({0, 0, 0}, 1) *= scale_transf(1, 2, 1); }), API_UNSUPPORTED);
}

TEST(Surface, FindsTheFootOfPointsOnAndBesideIt) {
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    // The small margin keeps points on the border of the box from being lost to rounding.
    const SPApar_box overBox = s->param_range(enlarge_box(boxOf(*s, patchOf(*s)), 1e-9));
    EXPECT_TRUE(overBox.finite());
    for (const SPApar_pos& uv : pointsIn(patchOf(*s))) {
      ASSERT_TRUE(overBox.contains(uv));
      for (double offset : {0.0, 0.05, -0.05}) {
        ASSERT_LT((s->param(s->eval_position(uv) + s->eval_normal(uv) * offset) - uv).len(), 1e-8);
      }
      // The guess lies one turn on in u and one turn back in v, and 0.1 off in both, so param must
      // answer in the turn nearest to the guess, not in the base range.
      const SPApar_pos nextTurn{uv.u + s->param_period_u(), uv.v - s->param_period_v()};
      ASSERT_LT((s->param(s->eval_position(uv), nextTurn + SPApar_vec{0.1, 0.1}) - nextTurn).len(), 1e-8);
    }
  }
}

TEST(Surface, IsTheSameWhateverItsDefinition) {
  const cone lower(ellipse({0, 0, 0}, {0, 0, 1}, {3, 0, 0}), -0.6, 0.8);
  // Defined from z = 2, where the radius is 3 - 2 * 0.75 = 1.5, with the axis reversed and the
  // sine's sign with it, so the apex is again at z = 4.
  EXPECT_TRUE(same_surface(lower, cone(ellipse({0, 0, 2}, {0, 0, -1}, {0, 1.5, 0}), 0.6, 0.8)));
  // The other nappe.
  EXPECT_FALSE(same_surface(lower, cone(ellipse({0, 0, 8}, {0, 0, 1}, {3, 0, 0}), 0.6, 0.8)));
  EXPECT_TRUE(same_surface(plane({0, 0, 1}, {0, 0, 1}), plane({50, 9, 1}, {0, 0, -1})));
  EXPECT_FALSE(same_surface(plane({0, 0, 1}, {0, 0, 1}), plane({0, 0, 1}, {0, 1e-5, 1})));
}

TEST(Surface, BecomesASplineOfTheSameShape) {
  for (const auto& [name, s] : sampleSurfaces()) {
    SCOPED_TRACE(name);
    const SPApar_box patch = patchOf(*s);
    const spline exact(bs3_surface_make_sur(*s, enlarge_box(boxOf(*s, patch), 1e-9)));
    const spline close(bs3_surface_make_approx(*s, patch, 1e-3));
    for (const SPApar_pos& uv : pointsIn(patch)) {
      // The exact spline may have other parameters than the surface, so it is compared through the
      // foot of each point. The approximation must keep the parameters and is evaluated at the
      // same uv.
      const surface_foot foot = exact.point_perp(s->eval_position(uv));
      ASSERT_TRUE(near(foot.position, s->eval_position(uv)));
      ASSERT_TRUE(is_spline(*s) || near(foot.normal, s->eval_normal(uv), 1e-7));
      ASSERT_TRUE(near(close.eval_position(uv), s->eval_position(uv), 1e-3));
    }
  }
}

TEST(Surface, SplineHasANormalAndFeetAtItsPole) {
  const spline ball(bs3_surface_make_sur(sphere({0, 0, 0}, 2), {}));
  EXPECT_TRUE(near(ball.point_normal({0, 0, 2}), {0, 0, 1}, 1e-5));
  const SPAunit_vector nearPole(-1e-3, 2e-3, 1);
  EXPECT_TRUE(near(ball.point_perp(SPAposition() + nearPole * 3).position, SPAposition() + nearPole * 2, 1e-8));
  EXPECT_FALSE(ball.planar());
}

TEST(Surface, SplineFootBeyondItsBorderSlidesAlongIt) {
  // A parallelogram, on which the nearest point of a side is not where the clamped parameters are.
  spline flat(bs3_surface_from_ctrlpts(
      {{1, bs_open, 2, {0, 0, 1, 1}}, {1, bs_open, 2, {0, 0, 1, 1}}, {{0, 0, 0}, {8, 1, 0}, {10, 0, 0}, {18, 1, 0}}}));
  EXPECT_TRUE(near(flat.point_perp({4, -3, 2}).position, {4, 0, 0}));
  EXPECT_TRUE(near(flat.negate().planar().value().normal, {0, 0, -1}));
}

TEST(Surface, SplineFootSlidesAlongACrease) {
  // A slanting roof, seen from above its ridge.
  const spline roof(
      bs3_surface_from_ctrlpts({{1, bs_open, 3, {0, 0, 1, 2, 2}},
                                {1, bs_open, 2, {0, 0, 1, 1}},
                                {{-1, 3, 0}, {-1, 13, 0}, {0, 0, 2}, {0, 10, 2}, {1, 2, 0}, {1, 12, 0}}}));
  // The foot would lie beyond the ridge on either slope, so it must slide along the ridge, from y
  // = 0 to 10, to y = 4.3.
  EXPECT_TRUE(near(roof.point_perp({0.2, 4.3, 5}).position, {0, 4.3, 2}));
}
