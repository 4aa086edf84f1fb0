/*
 * Pins down the edge cases of tolerant comparison and of angle arithmetic: borders, ties, huge
 * values and values that are not numbers. Most expectations are exact, so rewriting a formula in
 * an equivalent form can already break them.
 */
#include "geometry/comparisons.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/angles.h"
#include "mv/ge/constants.h"
#include "runtime/resabs_scope.h"

namespace {

// At 1e9 a tolerance of 1e-8 allows a gap of 10, so a difference of 1 is equal; 1e-7 is taken as
// it stands and is exceeded. A gap equal to the tolerance still counts as equal.
TEST(Comparisons, OnlyAFineToleranceIsRelative) {
  const struct {
    double a, b, tol;
    int order;
  } cases[] = {{1, 1 + 1e-9, 1e-8, 0}, {2, 1, 0.5, 1},          {1, 2, 0.5, -1},
               {1, 1.5, 0.5, 0},       {1e9, 1e9 + 1, 1e-8, 0}, {1e9, 1e9 + 1, 1e-7, -1},
               {0, 0, 0, 0},           {NAN, 1, 1e-9, 0},       {1, INFINITY, 1e-9, -1}};
  for (const auto& [a, b, tol, order] : cases) {
    EXPECT_EQ(compareWithTolerance(a, b, tol), order) << a << " " << b << " " << tol;
    // The arguments are swapped to show that equality is symmetric.
    EXPECT_EQ(isEqualWithTol(b, a, tol), order == 0) << a << " " << b << " " << tol;
  }
}

TEST(Comparisons, NotANumberIsZeroButNeitherLessNorGreater) {
  EXPECT_TRUE(isZeroWithTol(NAN, 1));
  EXPECT_FALSE(exceedsTol(NAN, 1) || isPositiveWithTol(NAN, 1) || isNegativeWithTol(NAN, 1) ||
               isLessWithTol(NAN, 0, 1) || isGreaterWithTol(NAN, 0, 1) || isGreaterOrEqualWithTol(NAN, 0, 1) ||
               isLessOrEqualWithTolerance(NAN, 0, 1));
}

TEST(Comparisons, PointsFollowTheToleranceOfTheScope) {
  EXPECT_FALSE(samePointAtResabs({0, 0, 0}, {1e-4, 0, 0}));
  // Holds until the end of the test, so the same two points now coincide.
  const ResabsScope coarse(1e-3);
  EXPECT_TRUE(samePointAtResabs({0, 0, 0}, {1e-4, 0, 0}));
}

TEST(Angles, MoveByWholeTurnsTowardsTheReference) {
  EXPECT_EQ(roundHalfUp(2.5), 3);
  EXPECT_EQ(roundHalfUp(-2.5), -2);
  EXPECT_EQ(angleNearReference(0, 3), 0);
  // At exactly half a turn the angle still moves, upwards for pi and downwards for -pi.
  EXPECT_EQ(angleNearReference(0, kPi), kTwoPi);
  EXPECT_EQ(angleNearReference(0, -kPi), -kTwoPi);
  EXPECT_EQ(angleNearReference(13, 0), 13 - 2 * kTwoPi);
}

TEST(Angles, AnEllipseParameterKeepsItsTurn) {
  EXPECT_EQ(ellipseParamFromAngle(5e-8, 0.5), 0);
  EXPECT_EQ(ellipseParamFromAngle(kTwoPi - 5e-8, 0.5), kTwoPi);
  // The tangent of 1.25 pi is 1, which the ratio turns into atan(0.5); pi is added to stay in the
  // third quadrant.
  EXPECT_NEAR(ellipseParamFromAngle(1.25 * kPi, 0.5), kPi + std::atan(0.5), 1e-14);
  EXPECT_NEAR(ellipseParamFromAngle(-0.25 * kPi, 0.5), -std::atan(0.5), 1e-14);
}

TEST(Angles, TheResolutionRangeIncludesItsEnds) {
  double level = 0;
  EXPECT_TRUE(logScaleLevel(0.01, level));
  EXPECT_NEAR(level, 29.9998, 1e-12);
  EXPECT_TRUE(logScaleLevel(10, level));
  EXPECT_FALSE(logScaleLevel(10.5, level));
  // Read after the refused 10.5, so it also covers what that call leaves behind.
  EXPECT_NEAR(level, 3.5131, 1e-12);
}

}  // namespace
