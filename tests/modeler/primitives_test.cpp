/*
 * Compares each primitive body with values computed independently of the modeler: volume, area,
 * centroid, moments and topology. Tapering shapes get theirs by integrating a shrinking
 * cross-section over the height, the others from closed formulas. One table feeds both the plain
 * comparison and the one under a mirroring map. The last test hands unusable sizes to a body that
 * already exists and checks that it keeps its old shape.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Of a shape whose planes of symmetry hold the z axis: the integrals of x * x, y * y and z * z.
struct Primitive {
  const char* name;
  std::function<Geometry()> make;
  Counts counts;
  double volume;
  double area;
  MvGePoint3d centroid;
  MvGeVector3d squares;
};

// The mean of f over [0, 1]: exact for polynomials of low degree, and as good for what is smooth and periodic.
double mean(const std::function<double(double)>& f) {
  constexpr int kSteps = 2000;
  double sum = 0;
  // Simpson's rule on each step: the ends weigh 1 and the middle 4, so the constant 1 adds 6 per
  // step, which the divisor takes out again.
  for (int i = 0; i < kSteps; ++i) sum += f(double(i) / kSteps) + 4 * f((i + 0.5) / kSteps) + f((i + 1.0) / kSteps);
  return sum / (6 * kSteps);
}

// A base of known area and second moments that shrinks evenly to `top` times its size.
Primitive tapered(const char* name, std::function<Geometry()> make, Counts counts, double baseArea, double baseXx,
                  double baseYy, double top, double height, double sideArea) {
  const auto integral = [&](int scalePower, int zPower) {
    // Integrates scale^scalePower * z^zPower over the height, with z measured from the middle.
    // Areas go with the square of the scale and second moments with its fourth power.
    return height * mean([&](double t) {
             return std::pow(1 + (top - 1) * t, scalePower) * std::pow((t - 0.5) * height, zPower);
           });
  };
  // For a cone of radius 3 and height 4, integral(2, 0) is 4 / 3, so the volume is 9 pi * 4 / 3 =
  // 12 pi, and the centroid is at z = -1, a quarter of the height above the base.
  return {name,
          std::move(make),
          counts,
          baseArea * integral(2, 0),
          sideArea + baseArea * (1 + top * top),
          {0, 0, integral(2, 1) / integral(2, 0)},
          {baseXx * integral(4, 0), baseYy * integral(4, 0), baseArea * integral(2, 2)}};
}

Primitive frustum(const char* name, double a, double b, double topRadius, double height, Counts counts) {
  // The top radius is measured along x, and the y radius shrinks in the same proportion.
  const double top = topRadius / a;
  // The hypot is the length of the surface normal at the base for angle t. Going up, it shrinks
  // with the scale, whose mean is (1 + top) / 2; times the full turn 2 pi this gives the factor in
  // front. A cylinder of radius 2 and height 5 gets 2 pi * 10.
  const double sideArea = kPi * (1 + top) * mean([&](double t) {
                            const double c = std::cos(kTwoPi * t), s = std::sin(kTwoPi * t);
                            return std::hypot(height * b * c, height * a * s, a * b * (1 - top));
                          });
  return tapered(
      name, [=] { return newFrustum(a, b, topRadius, height); }, counts, kPi * a * b, kPi * a * a * a * b / 4,
      kPi * a * b * b * b / 4, top, height, sideArea);
}

Primitive pyramid(const char* name, int sides, double radius, double topRadius, double height, Counts counts) {
  // The radius reaches to the corners and the apothem to the middles of the sides.
  const double side = 2 * radius * std::sin(kPi / sides), apothem = radius * std::cos(kPi / sides);
  const double top = topRadius / radius, baseArea = sides * side * apothem / 2;
  // The second moment of a regular polygon is the same about every axis through its centre, so one
  // value serves x and y however the corners are turned. Four sides and radius 2 give 8 * (24 - 8)
  // / 24 = 16 / 3.
  const double square = baseArea * (6 * radius * radius - side * side) / 24;
  return tapered(
      name, [=] { return newPyramid(sides, radius, topRadius, height); }, counts, baseArea, square, square, top, height,
      sides * side * (1 + top) / 2 * std::hypot(height, apothem * (1 - top)));
}

// The shape turned over about the x axis.
Primitive upsideDown(const char* name, std::function<Geometry()> make, Primitive upright) {
  upright.name = name;
  upright.make = std::move(make);
  // Only the centroid changes sign; the integrals of squares are the same upside down.
  upright.centroid.z = -upright.centroid.z;
  return upright;
}

std::vector<Primitive> primitives() {
  // Volumes by 4/3 pi r^3 with r = 3, and by 2 pi^2 R r^2 with R = 5 and r = 2.
  const double ball = 36 * kPi, ring = 2 * kPi * kPi * 5 * 4;
  return {
      {"box", [] { return newBox(2, 4, 6); }, {6, 12, 8}, 48, 88, {}, {16, 64, 144}},
      {"sphere", [] { return newSphere(3); }, {1, 0, 0}, ball, 36 * kPi, {}, MvGeVector3d(1, 1, 1) * ball * 9 / 5},
      {"torus", [] { return newTorus(5, 2); }, {1, 0, 0}, ring, 40 * kPi * kPi, {}, MvGeVector3d(14, 14, 1) * ring},
      {"wedge", [] { return newWedge(3, 2, 4); }, {5, 9, 6}, 12, 36, {-0.5, 0, -2.0 / 3}, {9, 4, 16}},
      frustum("cylinder", 2, 2, 2, 5, {3, 2, 2}),
      frustum("cone", 3, 3, 0, 4, {2, 1, 1}),
      upsideDown(
          "coneOnItsApex", [] { return newFrustum(0, 0, 3, 4); }, frustum("", 3, 3, 0, 4, {2, 1, 1})),
      frustum("frustum", 3, 3, 1, 4, {3, 2, 2}),
      frustum("wideningFrustum", 1, 1, 4, 2, {3, 2, 2}),
      frustum("ellipticCylinder", 4, 2, 4, 3, {3, 2, 2}),
      frustum("ellipticCone", 4, 2, 0, 3, {2, 1, 1}),
      frustum("ellipticFrustumLongInY", 2, 5, 1, 3, {3, 2, 2}),
      pyramid("pyramid", 4, 2, 0, 3, {5, 8, 5}),
      pyramid("truncatedPyramid", 7, 3, 1, 2, {9, 21, 14}),
      pyramid("prism", 3, 2, 2, 5, {5, 9, 6}),
  };
}

TEST(Primitives, MatchTheirClosedForms) {
  for (const Primitive& expected : primitives()) {
    SCOPED_TRACE(expected.name);
    const Geometry solid = expected.make();
    EXPECT_TRUE(isSolidOfVolume(solid, expected.volume));
    EXPECT_TRUE(isClose(areaOf(solid), expected.area));
    EXPECT_EQ(countsOf(solid), expected.counts);

    const MvMassProperties mass = massPropertiesOf(solid);
    EXPECT_TRUE(isAt(mass.centroid, expected.centroid));
    for (int axis = 0; axis < 3; ++axis) {
      // The moment about an axis adds the squares of the other two coordinates: for the box, 64 +
      // 144 = 208 about x.
      const double moment = expected.squares[(axis + 1) % 3] + expected.squares[(axis + 2) % 3];
      EXPECT_TRUE(isClose(mass.moments[axis], moment)) << "axis " << axis;
      EXPECT_TRUE(isClose(mass.radiiOfGyration[axis], std::sqrt(moment / expected.volume)));
    }
  }
}

TEST(Primitives, KeepTheirShapeUnderAMirrorThatTurnsAndScales) {
  // Scaling by -2 also turns the body inside out through the origin. The volume must still come
  // out positive, 8 times as large.
  const MvGeMatrix3d map =
      MvGeMatrix3d::translation({7, -3, 2}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3}) * MvGeMatrix3d::scaling(-2);
  for (const Primitive& expected : primitives()) {
    SCOPED_TRACE(expected.name);
    const Geometry solid = transformed(expected.make(), map);
    EXPECT_TRUE(isSolidOfVolume(solid, 8 * expected.volume));
    EXPECT_TRUE(isAt(centroidOf(solid), map * expected.centroid));
    EXPECT_EQ(countsOf(solid), expected.counts);
  }
}

TEST(Primitives, ABadSizeLeavesTheHeldBodyAsItWas) {
  const Geometry held = newBox(1, 2, 3);
  const std::string before = snapshotOf(held);
  // The height comes first here, whereas newPyramid takes it last.
  const auto pyramid = [&](double height, int sides, double radius, double top) {
    EXPECT_EQ(held->createPyramid(height, sides, radius, top), Mvad::eModelingFailure);
  };
  // 3e9 reaches past where doubles hold the least distance.
  for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 3e9}) {
    SCOPED_TRACE(bad);
    // The bad value takes each of the three places in turn, with good values in the others.
    for (int place = 0; place < 3; ++place) {
      MvGeVector3d size(2, 2, 2);
      size[place] = bad;
      held->createBox(size.x, size.y, size.z);
      held->createWedge(size.x, size.y, size.z);
      held->createFrustum(size.x, size.y, size.z, 1);
    }
    held->createSphere(bad);
    held->createTorus(bad, 1);
    held->createTorus(3, bad);
    pyramid(bad, 4, 1, 0);
    pyramid(1, 4, bad, 0);
    // A top radius of zero is a valid cone or pyramid and would replace the held body.
    if (bad != 0) {
      held->createFrustum(2, 2, 2, bad);
      pyramid(1, 4, 1, bad);
    }
    EXPECT_EQ(snapshotOf(held), before);
  }
  // Two sides enclose no area.
  pyramid(1, 2, 1, 0);
  EXPECT_EQ(snapshotOf(held), before);
}

}  // namespace
