/*
 * Pins down the conventions of the kernel's transforms, intervals and boxes on small cases worked
 * by hand.
 */
#include "shapes.h"

TEST(Transform, AppliesItsFactorsFromLeftToRight) {
  // The point (1, 0, 3) is scaled to (2, 0, 6), turned to (0, 2, 6) and moved to (10, 2, 6).
  // Vectors skip the move, and unit vectors the scale too.
  const SPAtransf t = scale_transf(2) * rotate_transf(SPA_PI / 2, {0, 0, 5}) * translate_transf({10, 0, 0});
  EXPECT_TRUE(near(SPAposition(1, 0, 3) * t, {10, 2, 6}));
  EXPECT_TRUE(near(SPAvector(1, 0, 3) * t, {0, 2, 6}));
  EXPECT_TRUE(near(SPAunit_vector(1, 0, 0) * t, {0, 1, 0}));
  // The second axis is made square to the first, giving (0, 0, 1), and the third is their cross
  // product (1, 0, 0).
  EXPECT_TRUE(near(SPAposition(1, 2, 3) * coordinate_transf({5, 5, 5}, {0, 2, 0}, {0, 1, 1}), {8, 6, 7}));
}

TEST(Transform, KeepsScaleMirrorAndShearApart) {
  const SPAtransf mirror = scaledMirror();
  EXPECT_NEAR(mirror.scaling(), 2.5, 1e-14);
  EXPECT_TRUE(mirror.reflect());
  EXPECT_FALSE(mirror.shear());
  EXPECT_TRUE((mirror * mirror.inverse()).identity());
  EXPECT_TRUE(scale_transf(-1).reflect());
  EXPECT_TRUE(scale_transf(1, 2, 4).shear());
  EXPECT_TRUE(near(SPAposition(1, 1, 1) * scale_transf(1, 2, 4).inverse(), {1, 0.5, 0.25}));
  EXPECT_EQ(errorOf([] { scale_transf(1, 0, 1).inverse(); }), GEOMETRY_DEGENERATE);
}

TEST(Interval, KnowsWhichEndsItHas) {
  // Ends given in the wrong order are put right and do not make the interval empty.
  EXPECT_EQ(SPAinterval(2, 1).type(), interval_finite);
  EXPECT_EQ(SPAinterval(0, SPA_INFINITY).type(), interval_finite_below);
  EXPECT_EQ((-SPAinterval(0, SPA_INFINITY)).type(), interval_finite_above);
  EXPECT_TRUE((SPAinterval(0, 1) & SPAinterval(2, 3)).empty());
  // An empty interval adds nothing to a union.
  EXPECT_EQ((SPAinterval(0, 1) & SPAinterval(2, 3)) | SPAinterval(7, 8), SPAinterval(7, 8));
}

TEST(Box, HoldsItsTransformedCornersAndStaysEmpty) {
  const SPAbox turned = SPAbox({0, 0, 0}, {1, 1, 1}) * rotate_transf(SPA_PI / 4, {0, 0, 1});
  EXPECT_TRUE(near(turned.low(), {-std::sqrt(0.5), 0, 0}));
  EXPECT_TRUE(near(turned.high(), {std::sqrt(0.5), std::sqrt(2), 1}));
  // Neither turning nor enlarging may give an empty box an extent.
  EXPECT_TRUE(enlarge_box(SPAbox() * tilt(), 1).empty());
  EXPECT_FALSE(SPAbox().overlaps(turned));
}
