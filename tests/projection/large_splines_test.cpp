// Hidden lines of bodies whose faces are large splines: sweeps along helices and curved paths, lofts. The figures are
// those of drawings that were looked at, so that a faster way of drawing them can be seen to draw the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "mv/br/topology.h"
#include "mv/db/curve.h"
#include "mv/db/loft_options.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/curve.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

Geometry sweptAlong(const MvDbEntityPtr& profile, const MvDbEntityPtr& path) {
  Geometry swept = emptyGeometry();
  MvDbSweepOptions options;
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  throwOnFailure(swept->createSweptObject(profile.get(), path.get(), options, true, false));
  return swept;
}

Geometry loftOf(const MvDbEntityArray& sections, bool closed = false) {
  Geometry lofted = emptyGeometry();
  MvArray<MvDbEntity*> pointers;
  for (const MvDbEntityPtr& section : sections) pointers.append(section.get());
  MvDbLoftOptions options;
  options.setClosed(closed);
  throwOnFailure(lofted->createLoftedObject(pointers, {}, nullptr, options, true));
  return lofted;
}

// Three turns of wire 1 thick round a radius of 5, 6 high, at that size or scaled.
Geometry springScaledBy(double size) {
  return sweptAlong(newCircle(0.5 * size, {5 * size, 0, 0}), newHelix(5 * size, 6 * size, 3));
}

Geometry spring() { return springScaledBy(1); }

Geometry squareAlongHelix() {
  return sweptAlong(placed(newRectangle(-0.4, -0.4, 0.4, 0.4), MvGeMatrix3d::translation({4, 0, 0})),
                    newHelix(4, 5, 2));
}

Geometry circleAlongSpline() {
  return sweptAlong(placed(newCircle(0.7), MvGeMatrix3d::rotation(kPi / 2, {0, 1, 0})),
                    newSpline({{0, 0, 0}, {4, 3, 1}, {8, -2, 2}, {12, 1, 0}, {16, 4, 3}}));
}

// A ring through circles about the y axis.
Geometry closedLoft() {
  MvDbEntityArray sections;
  for (const auto& [radius, angle] : {std::pair{1.0, 0.0}, {1.5, kHalfPi}, {1.0, kPi}, {0.7, 3 * kHalfPi}}) {
    sections.push_back(placed(newCircle(radius, {5, 0, 0}), MvGeMatrix3d::rotation(-angle, {0, 1, 0})));
  }
  return loftOf(sections, true);
}

Geometry loft() {
  return loftOf({newCircle(3), placed(newEllipse(4, 2), MvGeMatrix3d::translation({1, 0, 4})), newCircle(2, {0, 1, 8}),
                 placed(newEllipse(3, 1.5), MvGeMatrix3d::translation({0, 0, 12}))});
}

struct Figures {
  int visibleCount;
  double visibleLength;
  int hiddenCount;
  double hiddenLength;
};

double lengthOf(const MvDbEntityArray& curves) {
  double length = 0;
  for (const MvDbEntityPtr& entity : curves) length += dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve()->length();
  return length;
}

TEST(LargeSplines, DrawTheirLinesAsTheyWereSeen) {
  const struct {
    const char* name;
    std::function<Geometry()> body;
    MvGeVector3d toEye;
    Figures figures;
  } cases[] = {
      {"spring", spring, {1, -2, 1}, {18, 121.251470, 15, 23.326072}},
      {"spring", spring, {1, 0.1, 0}, {10, 102.059078, 7, 35.418358}},
      {"square along helix", squareAlongHelix, {1, -2, 1}, {31, 99.579648, 19, 60.656902}},
      {"circle along spline", circleAlongSpline, {0.3, 0.2, 1}, {4, 37.669847, 1, 1.702805}},
      {"loft", loft, {1, -2, 1}, {4, 42.225749, 1, 7.461199}},
      {"loft", loft, {0.3, 0.2, 1}, {7, 37.028410, 4, 26.883536}},
      {"closed loft", closedLoft, {1, 0.1, 0}, {2, 36.125033, 1, 13.265840}},
      {"torus", [] { return geometryFrom(dataFile("torus.sat")); }, {1, 0.1, 0}, {4, 58.881415, 2, 18.831508}},
  };
  for (const auto& [name, body, toEye, figures] : cases) {
    SCOPED_TRACE(name);
    MvDbEntityArray visible, hidden;
    ASSERT_EQ(geometryCreator()->computeHiddenLines({entityOf<MvDb3dSolid>(body())}, MvGePoint3d() + toEye * 100, {},
                                                    {}, toEye.normal(), visible, hidden, true, false, true, 0, nullptr),
              Mvad::eOk);
    EXPECT_EQ(std::ssize(visible), figures.visibleCount);
    EXPECT_NEAR(lengthOf(visible), figures.visibleLength, 1e-4);
    EXPECT_EQ(std::ssize(hidden), figures.hiddenCount);
    EXPECT_NEAR(lengthOf(hidden), figures.hiddenLength, 1e-4);
  }
}

struct Drawing {
  MvDbEntityArray visible;
  MvDbEntityArray hidden;
};

// The lines of the body seen from far along `toEye`, in the model's space.
Drawing drawingSeenAlong(const Geometry& geometry, const MvGeVector3d& toEye) {
  Drawing drawing;
  EXPECT_EQ(geometryCreator()->computeHiddenLines({entityOf<MvDb3dSolid>(geometry)}, MvGePoint3d() + toEye * 100, {},
                                                  {}, toEye.normal(), drawing.visible, drawing.hidden, false, false,
                                                  true, 0, nullptr),
            Mvad::eOk);
  return drawing;
}

MvDbEntityArray visibleLinesSeenAlong(const Geometry& geometry, const MvGeVector3d& toEye) {
  return drawingSeenAlong(geometry, toEye).visible;
}

// How far the drawn lines reach along a direction in the picture.
double reachOf(const MvDbEntityArray& curves, const MvGeVector3d& along) {
  double reach = -1e300;
  for (const MvDbEntityPtr& entity : curves) {
    const std::unique_ptr<MvGeCurve3d> curve = dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve();
    for (int i = 0; i <= 400; ++i) {
      const double t = std::lerp(curve->startParam(), curve->endParam(), i / 400.0);
      reach = std::max(reach, (curve->evalPoint(t) - MvGePoint3d()).dotProduct(along));
    }
  }
  return reach;
}

// How far the spring reaches along a direction: the farthest point of the wire's circles round its helix.
double reachOfSpring(const MvGeVector3d& along) {
  double reach = -1e300;
  for (int i = 0; i <= 30000; ++i) {
    const double turn = 6 * kPi * i / 30000;
    const MvGeVector3d centre(5 * std::cos(turn), 5 * std::sin(turn), turn / kPi);
    const MvGeVector3d tangent = MvGeVector3d(-5 * std::sin(turn), 5 * std::cos(turn), 1 / kPi).normal();
    // The circle's farthest point along `along` lies where its radius follows `along` less its share along the tangent.
    const MvGeVector3d across = along - tangent * along.dotProduct(tangent);
    reach = std::max(reach, centre.dotProduct(along) + 0.5 * across.length());
  }
  return reach;
}

// A point is hidden where the body holds two of these points along its ray to the eye, the first a step off the line.
// Points are judged this far apart along each visible line, but not this close to its ends; a wrong stretch shorter
// than a graze is left to the rays' resolution.
constexpr double kRaySteps[] = {0.05, 0.1, 0.2, 0.4};
constexpr double kSpacing = 2e-2;
constexpr double kEndMargin = 2e-2;
constexpr double kLongestGraze = 4e-2;

bool isInsideAlongRay(const MvBrBrep& body, const MvGePoint3d& point, const MvGeVector3d& toEye) {
  int run = 0;
  for (const double step : kRaySteps) {
    MvBr::PointContainment containment = MvBr::kOutside;
    std::unique_ptr<MvBrEntity> container;
    body.getPointContainment(point + toEye * step, containment, container);
    run = containment == MvBr::kInside ? run + 1 : 0;
    if (run == 2) return true;
  }
  return false;
}

// The longest stretch of the visible lines in the body's foot, z = 0, whose ray to the eye runs into the body. The
// rays leave the foot steeply, where the body's containment tells plainly.
double longestHiddenStretchOfFoot(const Geometry& geometry, const MvDbEntityArray& visible, const MvGeVector3d& toEye) {
  MvBrBrep body;
  geometry->attachBrep(body);
  return runsWhere(visible, kSpacing, kEndMargin,
                   [&](const MvGePoint3d& point) {
                     return std::abs(point.z) <= 1e-6 && isInsideAlongRay(body, point, toEye);
                   })
      .longest;
}

MvGePoint3d springCentreAt(double turn) { return {5 * std::cos(turn), 5 * std::sin(turn), turn / kPi}; }

// Points of the spring's helix a hundredth apart, leaving out a length of wire at each end.
constexpr double kCentreStep = 2e-3;
const std::vector<MvGePoint3d>& springCentres() {
  static const std::vector<MvGePoint3d> centres = [] {
    std::vector<MvGePoint3d> points;
    for (double turn = 0.1; turn < 6 * kPi - 0.1; turn += kCentreStep) points.push_back(springCentreAt(turn));
    return points;
  }();
  return centres;
}

// How near the ray from the point to the eye passes to the spring's helix, beyond the reach of the point's own part of
// the wire. The wire holds every point less than its radius, 0.5, from the helix whose nearest point on the helix lies
// between the ends. The nearest of the helix's points is refined between its neighbours, to a millionth.
double clearanceOfRayFromSpring(const MvGePoint3d& point, const MvGeVector3d& toEye) {
  constexpr double kOwnReach = 0.5;
  const auto gapTo = [&](const MvGePoint3d& centre) {
    const MvGeVector3d toCentre = centre - point;
    const double along = toCentre.dotProduct(toEye);
    return along > kOwnReach ? (toCentre - toEye * along).length() : 1e300;
  };
  double clearance = 1e300;
  std::size_t nearest = 0;
  for (std::size_t i = 0; i < springCentres().size(); ++i) {
    const double gap = gapTo(springCentres()[i]);
    if (gap < clearance) {
      clearance = gap;
      nearest = i;
    }
  }
  const double turn = 0.1 + nearest * kCentreStep;
  double low = turn - kCentreStep, high = turn + kCentreStep;
  for (int i = 0; i < 40; ++i) {
    const double third = (high - low) / 3;
    if (gapTo(springCentreAt(low + third)) < gapTo(springCentreAt(high - third))) {
      high -= third;
    } else {
      low += third;
    }
  }
  return std::min(clearance, gapTo(springCentreAt((low + high) / 2)));
}

// Near its ends the wire's caps and its own turn may hide a point, which the helix alone does not tell.
bool isNearAnEndOfTheSpring(const MvGePoint3d& point) {
  return point.distanceTo({5, 0, 0}) < 1 || point.distanceTo({5, 0, 6}) < 1;
}

}  // namespace

// The algorithm samples the spring's swept face with a few dozen points each way, and so missed where one turn hides
// another; rays checked each line at a dozen places only, and missed it too. A silhouette that winds round the spring
// also crosses its own picture, where it passes behind itself: at a tenth of the size a stretch of it was left hidden.
// Points are judged at the spring's usual size, each against the wire's radius of 0.5.
TEST(LargeSplines, EachStretchOfASpringIsDrawnAsTheOtherTurnsHideIt) {
  constexpr double kWellInside = 0.45, kWellClear = 0.55;
  const struct {
    double size;
    MvGeVector3d toEye;
  } cases[] = {{1, {1, -2, 1}}, {1, {-1, 0.5, 0.3}}, {0.1, {1, -2, 1}}};
  for (const auto& [size, toEye] : cases) {
    SCOPED_TRACE(testing::Message() << "size " << size << ", seen from " << toEye.x);
    const Drawing drawing = drawingSeenAlong(springScaledBy(size), toEye);
    const auto atUsualSize = [&](const MvGePoint3d& point) {
      return MvGePoint3d::kOrigin + (point - MvGePoint3d::kOrigin) / size;
    };
    const SampledRuns behind =
        runsWhere(drawing.visible, kLongestGraze * size, kEndMargin * size, [&](const MvGePoint3d& point) {
          return clearanceOfRayFromSpring(atUsualSize(point), toEye.normal()) < kWellInside;
        });
    EXPECT_LE(behind.longest, kLongestGraze * size);
    const SampledRuns clear =
        runsWhere(drawing.hidden, kLongestGraze * size, kEndMargin * size, [&](const MvGePoint3d& point) {
          const MvGePoint3d usual = atUsualSize(point);
          return !isNearAnEndOfTheSpring(usual) && clearanceOfRayFromSpring(usual, toEye.normal()) > kWellClear;
        });
    EXPECT_LE(clear.longest, kLongestGraze * size);
  }
}

// A line of the spring turns from seen to hidden where its picture crosses the outline of another turn, so that its
// ray there touches the wire. Bisection between rays left such a turn as much as 2e-4 off, and the algorithm's own
// cuts were as far off; where the line crosses another in the picture between the rays, it turns at the crossing.
TEST(LargeSplines, ASpringsLinesTurnHiddenWhereTheirRaysTouchAnotherTurn) {
  constexpr double kWireRadius = 0.5, kTouching = 1e-3, kOff = 5e-5;
  for (const MvGeVector3d toEye : {MvGeVector3d(1, -2, 1), MvGeVector3d(1, 0.1, 0)}) {
    SCOPED_TRACE(toEye.x + toEye.y);
    int turns = 0;
    for (const MvDbEntityPtr& entity : visibleLinesSeenAlong(spring(), toEye)) {
      const std::unique_ptr<MvGeCurve3d> curve = dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve();
      for (const double end : {curve->startParam(), curve->endParam()}) {
        const MvGePoint3d point = curve->evalPoint(end);
        if (isNearAnEndOfTheSpring(point)) continue;
        const double off = clearanceOfRayFromSpring(point, toEye.normal()) - kWireRadius;
        if (std::abs(off) > kTouching) continue;
        ++turns;
        EXPECT_LE(std::abs(off), kOff) << point.x << " " << point.y << " " << point.z;
      }
    }
    EXPECT_GE(turns, 4);
  }
}

// The rays that check the drawing lost crossings of the loft's large spline face near the fold above its foot, so that
// the foot seen from above showed a visible speck whose ray runs inside the body.
TEST(LargeSplines, NoVisibleStretchOfALoftsFootLiesBehindItsSide) {
  const Geometry geometry = loft();
  for (const MvGeVector3d toEye : {MvGeVector3d(0.3, 0.2, 1), MvGeVector3d(1, -2, 1), MvGeVector3d(-0.4, 0.3, 1)}) {
    SCOPED_TRACE(toEye.x);
    const MvDbEntityArray visible = visibleLinesSeenAlong(geometry, toEye);
    EXPECT_LE(longestHiddenStretchOfFoot(geometry, visible, toEye.normal()), kLongestGraze);
  }
}

// Seen from near above, the outliner finds no silhouette on the spring's swept face, though its rims bound the whole
// picture; seen nearly along the axis, it finds two short pieces of it only. The drawing must reach as far as the
// spring does every way across the line of sight.
TEST(LargeSplines, ASpringSeenFromNearAboveIsDrawnToItsOutline) {
  for (const MvGeVector3d toEye : {MvGeVector3d(0.3, 0.2, 1), MvGeVector3d(0.5, 0.2, 1), MvGeVector3d(-0.2, 0.4, 1),
                                   MvGeVector3d(0.02, 0.03, 1)}) {
    SCOPED_TRACE(toEye.x);
    const MvDbEntityArray visible = visibleLinesSeenAlong(spring(), toEye);
    const MvGeVector3d right = toEye.perpVector().normal(), up = toEye.crossProduct(right).normal();
    for (const MvGeVector3d& along : {right, -right, up, -up}) {
      EXPECT_NEAR(reachOf(visible, along), reachOfSpring(along), 2e-3);
    }
  }
}
