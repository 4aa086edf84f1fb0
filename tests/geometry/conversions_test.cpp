/*
 * Sends matrices, intervals, point arrays and tolerances through the conversions between host and
 * kernel, mostly there and back, and expects what went in.
 */
#include "geometry/conversions.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/size_tolerance.h"
#include "mv/ge/plane.h"

namespace {

TEST(Conversions, HostAndKernelMoveAPointAlike) {
  const MvGeMatrix3d move = MvGeMatrix3d::translation({1, 2, 3}) * MvGeMatrix3d::rotation(0.8, {1, -2, 2});
  const MvGeMatrix3d mirror = MvGeMatrix3d::mirroring(MvGePlane({1, 0, 0}, MvGeVector3d(1, 1, 1)));
  const MvGePoint3d point(4, 5, -6);
  // Covers the identity, a rigid move, a uniform scale and a mirror, which the kernel's transform
  // has to record separately.
  for (const MvGeMatrix3d& matrix : {MvGeMatrix3d(), move, move * MvGeMatrix3d::scaling(2.5), mirror * move}) {
    const SPAtransf transf = matrixToTransf(matrix);
    EXPECT_EQ(toHost(toKernel(point) * transf), matrix * point);
    EXPECT_EQ(transfToMatrix(transf), matrix);
    // The affine part has no translation, so vectors are compared here instead of points.
    EXPECT_EQ(affineToMatrix(matrixToAffine(matrix)) * point.asVector(), matrix * point.asVector());
  }
}

TEST(Conversions, ARoundedRotationIsNoMirror) {
  MvGeMatrix3d matrix = MvGeMatrix3d::rotation(0.8, {1, -2, 2});
  for (auto& row : matrix.entry) {
    // Rounding to float leaves the rows not quite orthonormal, which must not be mistaken for a
    // reflection.
    for (double& entry : row) entry = static_cast<float>(entry);
  }
  EXPECT_FALSE(matrixToTransf(matrix).reflect());
}

TEST(Conversions, AnIntervalKeepsItsOpenSides) {
  const MvGeInterval ray = intervalFromAcis({2, SPA_INFINITY});
  EXPECT_EQ(ray.lowerBound(), 2);
  EXPECT_FALSE(ray.isBoundedAbove());
  EXPECT_EQ(intervalToAcis(ray), SPAinterval(2, SPA_INFINITY));
}

TEST(Conversions, ArraysOfTriplesTakeTheLengthOfTheSource) {
  // The five old elements have to shrink to the one converted.
  std::vector<SPAvector> vectors(5);
  convertTripleArray(MvGePoint3dArray{{1, 2, 3}}, vectors);
  MvGePoint3dArray points;
  convertTripleArray(vectors, points);
  EXPECT_EQ(points, (MvGePoint3dArray{{1, 2, 3}}));
}

TEST(SizeTolerance, FollowsReachAndSize) {
  // The preferred value is used within limits set by the reach: 0.05 is cut to 0.01 at 10, and
  // 1e-6 to a tenth of the reach at 1e-9. Just past 1e5 the tolerance rises from 1e-8 to 1e-5.
  // Negative reach counts by its size.
  const struct {
    double reach, preferred, expected;
  } cases[] = {{10, 1e-6, 1e-6},  {10, 0.05, 0.01},        {1e-9, 1e-6, 1e-10},  {1e-6, 1e-12, 1e-12},
               {1e5, 1e-8, 1e-8}, {1e5 + 0.5, 1e-8, 1e-5}, {-2e10, 1e-8, 0.001}, {2e13, 1, 0.01}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(toleranceForExtents({0, 0, 0}, {0, c.reach, 0}, c.preferred), c.expected) << c.reach;
  }
}

}  // namespace
