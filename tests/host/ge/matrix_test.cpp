/*
 * Checks matrices, vectors and intervals against results worked out by hand. The matrix tests send
 * one point through each kind of map, then look at plane axes, inversion and the test for uniform
 * scaling; the last two tests cover angles and periodic values.
 */
#include <gtest/gtest.h>

#include "mv/ge/plane.h"
#include "near.h"

using P = MvGePoint3d;
using V = MvGeVector3d;

TEST(Matrix, MovesAPointAsItsNameSays) {
  const MvGePlane level(P(0, 0, 1), V::kZAxis);
  // Relative to (1, 1, 1) the point (1, 2, 3) is 1 along y, 2 along z and 0 along x. These become
  // x, y and z from (10, 0, 0), which gives (11, 2, 0).
  const MvGeMatrix3d align = MvGeMatrix3d().setToAlignCoordSys({1, 1, 1}, V::kYAxis, V::kZAxis, V::kXAxis, {10, 0, 0},
                                                               V::kXAxis, V::kYAxis, V::kZAxis);
  // In the product the right factor acts first: (1, 2, 3) doubles to (2, 4, 6) and then moves to
  // (3, 4, 6).
  const std::pair<MvGeMatrix3d, P> cases[] = {
      {MvGeMatrix3d::rotation(kHalfPi, {0, 0, 5}, {1, 0, 0}), {-1, 0, 3}},
      {MvGeMatrix3d::scaling(2, {1, 1, 1}), {1, 3, 5}},
      {MvGeMatrix3d::mirroring(level), {1, 2, -1}},
      {MvGeMatrix3d::projection(level, {1, 0, 1}), {-1, 2, 1}},
      {MvGeMatrix3d::translation({1, 0, 0}) * MvGeMatrix3d::scaling(2), {3, 4, 6}},
      {MvGeMatrix3d::worldToPlane(MvGePlane(P(1, 0, 0), V(0, 2, 0), V(0, 1, 3))), {2, 3, 0}},
      {align, {11, 2, 0}},
  };
  for (const auto& [matrix, image] : cases) EXPECT_TRUE(isNear(matrix * P(1, 2, 3), image));
}

// The last two normals lie on either side of the rule's limit of 1/64: 0.01 is below it, so x is
// the y axis crossed with the normal, while 0.02 is above it and the z axis is used, which flips
// x.
TEST(Matrix, PlaneAxesFollowTheArbitraryAxisRule) {
  const std::pair<V, V> cases[] = {
      {{0, 0, 2}, {1, 0, 0}},    {{0, 0, -1}, {-1, 0, 0}},   {{1, 0, 0}, {0, 1, 0}},
      {{0, 0.01, 1}, {1, 0, 0}}, {{0, 0.02, 1}, {-1, 0, 0}},
  };
  for (const auto& [normal, xAxis] : cases) {
    EXPECT_TRUE(isNear(MvGeMatrix3d::planeToWorld(normal) * V::kXAxis, xAxis));
    EXPECT_TRUE(isNear(MvGeMatrix3d::worldToPlane(normal) * normal.normal(), V::kZAxis));
    EXPECT_NEAR(MvGeMatrix3d::planeToWorld(normal).det(), 1, 1e-14);
  }
}

TEST(Matrix, ASkewMapInvertsAndIsNotTakenForUniform) {
  // The axes differ in length and aren't perpendicular, but their determinant is -5, so an inverse
  // exists.
  const auto skew = MvGeMatrix3d().setCoordSystem({4, 5, 6}, {2, 0, 1}, {1, 3, 0}, {0, 1, -1});
  EXPECT_TRUE(skew * skew.inverse() == MvGeMatrix3d::kIdentity);
  EXPECT_FALSE(skew.isUniScaledOrtho());
  EXPECT_FALSE(MvGeMatrix3d::scaling(0).isUniScaledOrtho());
  EXPECT_TRUE((MvGeMatrix3d::rotation(1, {1, 2, 3}) * MvGeMatrix3d::scaling(-3)).isUniScaledOrtho());
}

TEST(Vector, AnAngleAboutAReferenceCoversTheFullTurn) {
  EXPECT_DOUBLE_EQ(V::kXAxis.angleTo(V::kYAxis, -V::kZAxis), 3 * kHalfPi);
  EXPECT_DOUBLE_EQ(V::kXAxis.angleTo(-V::kXAxis, V::kZAxis), kPi);
  // The full angle would be 2 pi less 1e-16, which rounds to 2 pi itself; a whole turn has to come
  // out as 0.
  EXPECT_EQ(V::kXAxis.angleTo({1, -1e-16, 0}, V::kZAxis), 0);
}

TEST(Interval, FindsAValueWholePeriodsAway) {
  double value = 0;
  // The multiples of pi nearest to the range are 0 and 3.1416, both just outside it.
  EXPECT_FALSE(MvGeInterval(0.1, 3).isPeriodicallyOn(kPi, value));
  EXPECT_TRUE(MvGeInterval(-7, -6).isPeriodicallyOn(kPi, value));
  EXPECT_DOUBLE_EQ(value, -kTwoPi);
}
