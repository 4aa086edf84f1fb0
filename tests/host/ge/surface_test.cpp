/*
 * Compares points, normals, derivatives and nearest points of the surface classes with closed
 * forms. A table pairs each surface with a point on it and the normal there; expectFoot checks the
 * pair, and checks it again once the surface has been moved and reversed. The other tests cover
 * limited surfaces and the data a spline surface refuses.
 */
#include <gtest/gtest.h>

#include "mv/ge/nurb_surface.h"
#include "mv/ge/plane.h"
#include "mv/ge/revolved_surface.h"
#include "near.h"

namespace {

using P = MvGePoint3d;
using V = MvGeVector3d;

// A quarter of the cylinder of radius 2 around the z axis, 3 high.
MvGeNurbSurface quarterCylinder() {
  // The cosine of 45 degrees: with this weight on the middle control points the quadratic is an
  // exact quarter circle.
  const double w = std::sqrt(0.5);
  MvGeNurbSurface surface;
  // Control points run along v first: each pair shares x and y and differs in height.
  surface.set(2, 1, 0, 0, 3, 2, {{2, 0, 0}, {2, 0, 3}, {2, 2, 0}, {2, 2, 3}, {0, 2, 0}, {0, 2, 3}}, {1, 1, w, w, 1, 1},
              {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1});
  return surface;
}

// Leaves the surface along the normal at one of its points, and expects to find the way back.
void expectFoot(const MvGeSurface& surface, const P& foot, const V& normal) {
  SCOPED_TRACE(surface.type());
  MvGePoint2d param;
  // An assertion that fails leaves this function, so nothing below works with a parameter that
  // wasn't found.
  ASSERT_TRUE(surface.isOn(foot, param));
  const MvGeSurface::Evaluation at = surface.evaluate(param);
  EXPECT_TRUE(isNear(at.normal, normal.normal()));
  // The step of 0.25 is small beside the radii in the table, so the foot stays the nearest point
  // on whichever side the normal points.
  EXPECT_TRUE(isNear(surface.closestPointTo(foot + at.normal * 0.25), foot, 1e-7));
  // Difference quotients over a step of 1e-7 stand in for the derivatives, hence the wider gap of
  // 1e-5.
  EXPECT_TRUE(isNear((surface.evalPoint(param + MvGeVector2d(1e-7, 0)) - foot) / 1e-7, at.du, 1e-5));
  EXPECT_TRUE(isNear((surface.evalPoint(param + MvGeVector2d(0, 1e-7)) - foot) / 1e-7, at.dv, 1e-5));
}

TEST(Surface, PointsAndNormalsMatchClosedFormsAlsoAfterAMove) {
  const V x = V::kXAxis;
  const V z = V::kZAxis;
  // Normals are given in any length. For the first cone the radius grows by 0.6 / 0.8 per unit of
  // height, so at height 4 it is 2 + 3 = 5, the distance of (0, -5, 4) from the axis. At the
  // sphere's pole one derivative vanishes, yet a normal is expected.
  const struct {
    std::unique_ptr<MvGeSurface> surface;
    P foot;
    V normal;
  } cases[] = {
      {MvGePlane(P(0, 0, 1), V(2, 0, 0), V(1, 3, 0)).copy(), {5, -7, 1}, z},
      {MvGeCylinder(5, {}, z, x * 5, {}, -kPi, kPi).copy(), {3, -4, 9}, {3, -4, 0}},
      {MvGeEllipCylinder(5, 10, {}, z, x, {}, -kPi, kPi).copy(), {6, 4, 1}, {0.06, 0.16, 0}},
      {MvGeCone(0.8, 0.6, {}, 2, z, x, {}, 0, kTwoPi).copy(), {0, -5, 4}, {0, -0.8, -0.6}},
      {MvGeCone(0.8, -0.6, {}, 5, z, x, {}, 0, kTwoPi).copy(), {0, 2, 4}, {0, 0.8, 0.6}},
      {MvGeCone(-0.8, -0.6, {}, 2, z, x, {}, 0, kTwoPi).copy(), {0, 5, 4}, {0, -0.8, 0.6}},
      {MvGeEllipCone(0.8, 0.6, {}, 1, 2, z, x, {}, 0, kTwoPi).copy(), {3, 2, 4}, {3, 8, -3.75}},
      {MvGeSphere(3, {}, z, x, -kHalfPi, kHalfPi, -kPi, kPi).copy(), {1, 2, -2}, {1, 2, -2}},
      {MvGeSphere(3, {}, z, x, -kHalfPi, kHalfPi, -kPi, kPi).copy(), {0, 0, 3}, z},
      {MvGeTorus(10, 5, {}, z, x, -kPi, kPi, -kPi, kPi).copy(), {0, 7, 4}, {0, -3, 4}},
      {quarterCylinder().copy(), {1.2, 1.6, 1}, {3, 4, 0}},
  };
  // Rotation and uniform scaling keep right angles, so the matrix may be applied to the normal as
  // to any vector.
  const MvGeMatrix3d move = MvGeMatrix3d::rotation(1, {1, 2, 3}, {4, 0, 0}) * MvGeMatrix3d::scaling(2);
  for (const auto& [surface, foot, normal] : cases) {
    expectFoot(*surface, foot, normal);
    surface->transformBy(move);
    surface->reverseNormal();
    expectFoot(*surface, move * foot, move * -normal);
  }
}

TEST(Surface, TheEnvelopeLimitsIt) {
  MvGeCone cone(0.8, -0.6, {}, 5, V::kZAxis, V::kXAxis, {}, 0, kTwoPi);
  EXPECT_FALSE(cone.height().isBounded());
  // Height runs against the parameter here: -1 gives the upper bound 4 and 0 gives 0. At height 4
  // the radius is 5 - 3 = 2, so the nearest point to (1, 0, 20) lies on the upper rim.
  cone.setHeight({cone.heightAt(-1), cone.heightAt(0)});
  EXPECT_DOUBLE_EQ(cone.height().upperBound(), 4);
  EXPECT_TRUE(isNear(cone.closestPointTo({1, 0, 20}), {2, 0, 4}));
  EXPECT_TRUE(cone.isClosedInV());
  EXPECT_FALSE(cone.isClosedInU());
  EXPECT_TRUE(isNear(quarterCylinder().closestPointTo({3, -1, 5}), {2, 0, 3}));
  EXPECT_TRUE(isNear(quarterCylinder().closestPointTo({3, 4, 5}), {1.2, 1.6, 3}, 1e-6));
}

TEST(NurbSurface, ZeroWeightsMeanNotRationalAndBadDataAreRefused) {
  const MvGePoint3dArray net{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 4}};
  const MvGeKnotVector knots{0, 0, 1, 1};
  MvGeNurbSurface surface;
  surface.set(1, 1, 0, 0, 2, 2, net, {0, 0, 0, 0}, knots, knots);
  EXPECT_FALSE(surface.isRational());
  EXPECT_THROW(surface.set(1, 1, 0, 0, 2, 2, net, {1, 0, 1, 1}, knots, knots), MvError);
  // The knots fit three control points of degree 1, but a 3 by 2 net takes six points and there
  // are four.
  EXPECT_THROW(surface.set(1, 1, 0, 0, 3, 2, net, {}, {0, 0, 1, 2, 2}, knots), MvError);
  // Both refused calls must leave the first surface in place: 4 * 0.5 * 0.25 gives the height 0.5.
  EXPECT_TRUE(isNear(surface.evalPoint({0.5, 0.25}), {0.5, 0.25, 0.5}));
}

}  // namespace
