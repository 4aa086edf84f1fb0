/*
 * Tests the curve classes mostly through their common interface, using a list with one trimmed or
 * open curve of every kind. Lengths, areas and distances are compared with closed formulas, and
 * parameters, reversal and projection are checked by going there and back or by comparing points.
 * Spline tests follow for trimming across the seam, unclamped knots, fitting and the rejection of
 * bad data. The curves at file scope are constant, so tests that change one work on a copy.
 */
#include <gtest/gtest.h>

#include "mv/ge/arc.h"
#include "mv/ge/composite_curve.h"
#include "mv/ge/ge_ex_interface.h"
#include "mv/ge/line.h"
#include "near.h"

namespace {

using P = MvGePoint3d;
using V = MvGeVector3d;

const MvGeCircArc3d kCircle({}, V::kZAxis, 2);
const MvGeEllipArc3d kEllipse({}, V::kXAxis, V::kYAxis, 5, 3);

// A half disk of radius 2.
MvGeCurve3dPtrArray halfDisk() {
  // The diameter ends at (2, 0), where the arc starts, and the arc returns to (-2, 0): a composite
  // needs its pieces in this order.
  MvGeCurve3dPtrArray pieces;
  pieces.append(MvGeLineSeg3d(P(-2, 0, 0), P(2, 0, 0)).copy());
  pieces.append(MvGeCircArc3d({}, V::kZAxis, V::kXAxis, 2, 0, kPi).copy());
  return pieces;
}

MvGeCurve3dPtrArray oneOfEachKind() {
  MvGeCurve3dPtrArray curves;
  curves.append(MvGeLineSeg3d(P(1, 2, 3), P(4, 6, 3)).copy());
  // The range from 5 to 1 passes zero, so this arc covers its own seam.
  curves.append(MvGeCircArc3d({1, 2, 3}, {1, 1, 0}, V::kZAxis, 2, 5, 1).copy());
  curves.append(MvGeEllipArc3d({1, 2, 3}, {1, 1, 0}, V::kZAxis, 40, 1, -1, 4).copy());
  curves.append(MvGeNurbCurve3d(MvGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 4, 2}, {6, 0, 0}}).copy());
  curves.append(MvGeNurbCurve3d(kEllipse).copy());
  // The spline takes the ellipse's angles as parameters, so 5 to 8 runs past 2 pi, across the
  // point where the curve closes.
  curves.back()->setInterval({5, 8});
  curves.append(MvGeCompositeCurve3d(halfDisk()).copy());
  curves.back()->setInterval({0.5, 1.75});
  return curves;
}

TEST(Curve, MeasuresMatchClosedForms) {
  const MvGeNurbCurve3d splineCircle(kCircle);
  const MvGeCompositeCurve3d composite(halfDisk());
  // The ellipse has eccentricity 4 / 5, so its perimeter is 4 * 5 times the complete elliptic
  // integral of 0.8 and its area 5 * 3 * pi. The half disk adds the diameter 4 to an arc of 2 pi.
  const std::tuple<const MvGeCurve3d&, double, double> cases[] = {
      {kCircle, 4 * kPi, 4 * kPi},
      {splineCircle, 4 * kPi, 4 * kPi},
      {kEllipse, 20 * std::comp_ellint_2(0.8), 15 * kPi},
      {composite, 4 + kTwoPi, kTwoPi},
  };
  for (const auto& [curve, length, expectedArea] : cases) {
    SCOPED_TRACE(curve.type());
    double area = 0;
    EXPECT_TRUE(curve.isClosed());
    EXPECT_NEAR(curve.length(), length, 1e-9);
    EXPECT_TRUE(curve.area(curve.startParam(), curve.endParam(), area));
    EXPECT_NEAR(area, expectedArea, 1e-9);
  }
}

TEST(Curve, ParametersAreFoundAgainFromPointsAndLengths) {
  for (const auto& curve : oneOfEachKind()) {
    for (const double share : {0.0, 0.13, 0.4, 0.5, 0.81, 0.999, 1.0}) {
      SCOPED_TRACE(testing::Message() << curve->type() << " at " << share);
      const double t = std::lerp(curve->startParam(), curve->endParam(), share);
      EXPECT_NEAR(curve->paramOf(curve->evalPoint(t)), t, 1e-9);
      EXPECT_TRUE(curve->isOn(curve->evalPoint(t)));
      // Measures from t to the end and then walks that length back from the end, so it also tests
      // searching against the curve's direction.
      EXPECT_NEAR(curve->paramAtLength(curve->endParam(), curve->length(t, curve->endParam()), false), t, 1e-8);
    }
  }
}

TEST(Curve, AReversedCopyRunsBackOverTheSamePoints) {
  for (const auto& curve : oneOfEachKind()) {
    const auto reversed = curve->copy();
    reversed->reverseParam();
    EXPECT_TRUE(isNear(reversed->startPoint(), curve->endPoint())) << curve->type();
    EXPECT_TRUE(isNear(reversed->endPoint(), curve->startPoint())) << curve->type();
    // The parameter of an inner point may change on reversal, so the test asks just whether the
    // point is still on the curve.
    EXPECT_TRUE(reversed->isOn(curve->evalPoint(curve->startParam() + 0.3))) << curve->type();
  }
}

// A ray has one end, wherever its bound lies, and keeps it; a line keeps its point.
TEST(Curve, AReversedRayKeepsItsEnd) {
  // A step of 2 per parameter makes the kept points easy to check: the bound -3 lies at y = 2 - 6
  // = -4, the bound 5 at y = 2 + 10 = 12.
  const P origin(1, 2, 3);
  const V step(0, 2, 0);
  const struct {
    MvGeInterval range;
    P kept;
  } cases[] = {{{0, INFINITY}, origin},
               {{-3, INFINITY}, P(1, -4, 3)},
               {{-INFINITY, 5}, P(1, 12, 3)},
               {{-INFINITY, -2}, P(1, -2, 3)},
               {{}, origin}};
  for (const auto& [range, kept] : cases) {
    SCOPED_TRACE(testing::Message() << range.lowerBound() << " to " << range.upperBound());
    MvGeLine3d line(origin, step);
    ASSERT_TRUE(line.setInterval(range));
    line.reverseParam();
    // Picks the finite bound, or 0 for an unbounded line. That parameter must still give the kept
    // point, and one more must now go a step the other way.
    const double end = range.isBoundedBelow() ? range.lowerBound() : range.isBoundedAbove() ? range.upperBound() : 0;
    EXPECT_TRUE(isNear(line.evalPoint(end), kept));
    EXPECT_TRUE(isNear(line.evalPoint(end + 1), kept - step));
  }
}
TEST(Curve, AShadowHoldsTheShadowsOfItsPoints) {
  const MvGePlane plane(P(0, 0, -1), V(1, 2, 3));
  const V direction(0.3, 0.1, 1);
  // The shadow falls along a direction that is oblique to the plane, so a perpendicular projection
  // would give other points.
  const MvGeMatrix3d projection = MvGeMatrix3d::projection(plane, direction);
  for (const auto& curve : oneOfEachKind()) {
    const auto shadow = curve->project(plane, direction);
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(isNear(shadow->startPoint(), projection * curve->startPoint())) << curve->type();
    EXPECT_TRUE(isNear(shadow->endPoint(), projection * curve->endPoint())) << curve->type();
    EXPECT_TRUE(shadow->isOn(projection * curve->evalPoint(curve->startParam() + 0.3))) << curve->type();
  }
}

TEST(Curve, ACircleIsSeenAsCircleEllipseOrSegment) {
  const auto seenAlong = [](const V& view) { return kCircle.project(MvGePlane(P(), view), view); };
  EXPECT_EQ(seenAlong(V::kZAxis)->type(), MvGe::kCircArc3d);
  // This view lies in the circle's own plane, so the circle is seen from its edge as a segment as
  // long as its diameter.
  EXPECT_EQ(seenAlong({1, 1, 0})->type(), MvGe::kLineSeg3d);
  EXPECT_NEAR(seenAlong({1, 1, 0})->length(), 4, 1e-12);

  const auto shadow = seenAlong({1, 1, 1});
  const auto& ellipse = dynamic_cast<const MvGeEllipArc3d&>(*shadow);
  EXPECT_NEAR(ellipse.majorRadius(), 2, 1e-12);
  // The view makes an angle with the circle's normal whose cosine is 1 / sqrt(3). One diameter is
  // seen at full length and the one across it shrinks by that factor.
  EXPECT_NEAR(ellipse.minorRadius(), 2 / std::sqrt(3), 1e-12);
  EXPECT_EQ(ellipse.startAng(), 0);
  EXPECT_FALSE(kCircle.project(MvGePlane(), V::kXAxis));

  const auto stretch = MvGeMatrix3d().setCoordSystem({}, {2, 0, 0}, V::kYAxis, V::kZAxis);
  // Stretching x alone would make an ellipse, which this class cannot hold, so it throws instead
  // of changing type.
  EXPECT_THROW(kCircle.copy()->transformBy(stretch), MvError);
}

TEST(Curve, DistancesRespectTheEnds) {
  const MvGeCircArc3d quarter({}, V::kZAxis, V::kXAxis, 2, 0, kHalfPi);
  // The first point's direction is below angle 0 and the second's beyond pi / 2, so the nearest
  // points are the arc's ends rather than points on the full circle.
  EXPECT_TRUE(isNear(quarter.closestPointTo({5, -1, 7}), {2, 0, 0}));
  EXPECT_TRUE(isNear(quarter.closestPointTo({-3, 1, 0}), {0, 2, 0}));
  // From inside its evolute an ellipse's vertex is farthest, not nearest.
  EXPECT_NEAR(kEllipse.distanceTo(P(1, 0, 0)), 3 * std::sqrt(1 - 1.0 / 16), 1e-12);
  // The line x + y = 5 is nearest to the origin at 45 degrees, which lies within the quarter, so
  // the radius can simply be subtracted.
  EXPECT_NEAR(MvGeLine3d(P(5, 0, 0), V(-1, 1, 0)).distanceTo(quarter), 5 / std::sqrt(2) - 2, 1e-10);
  // The ray leads away from the z axis, so its own start, 5 away, is nearest; the full line would
  // come within 4.
  EXPECT_NEAR(MvGeRay3d(P(3, 4, 0), V::kXAxis).distanceTo(MvGeLine3d(P(), V::kZAxis)), 5, 1e-12);
}

TEST(Curve, BothLegsOfAHairpinAreFound) {
  const MvGeEllipArc3d needle({}, V::kXAxis, V::kYAxis, 100, 0.1, 1, 5);
  // Near t = pi the ellipse folds back on itself: at t = 3 the other leg is merely 0.2 * sin(3),
  // about 0.03, away. A search that starts on the wrong leg would give a parameter on the far side
  // of pi.
  for (double t = 3; t < 3.3; t += 0.01) EXPECT_NEAR(needle.paramOf(needle.evalPoint(t)), t, 1e-8);
}

TEST(Curve, BoxesAreTightAndSamplesKeepTheirDeviation) {
  const MvGeEllipArc3d tilted({}, {1, 1, 0}, {-1, 1, 0}, 5, 3);
  // Half the width of the box is sqrt(25 / 2 + 9 / 2) = sqrt(17); a box around the control points
  // or the axes' ends would differ.
  EXPECT_TRUE(isNear(tilted.boundBlock().maxPoint(), {std::sqrt(17), std::sqrt(17), 0}));
  EXPECT_THROW(MvGeLine3d().boundBlock(), MvError);

  MvGePoint3dArray points;
  kCircle.getSamplePoints(0, kTwoPi, 1e-3, points);
  // About 100 chords are needed to stay within 1e-3 of a circle of radius 2, so this limit stops
  // wasteful sampling while the loop below stops sampling that is too coarse.
  EXPECT_LT(points.size(), 200u);
  EXPECT_TRUE(isNear(points.back(), points.front()));
  for (size_t i = 1; i < points.size(); ++i) {
    // A chord strays farthest from its circle in the middle, so checking midpoints is enough.
    EXPECT_LE(kCircle.distanceTo(points[i] + (points[i - 1] - points[i]) / 2), 1e-3);
  }
}

TEST(Curve, PlanesAndLinesAreFoundOnlyWhereTheyExist) {
  MvGePlane plane;
  MvGeCurve3dPtrArray curves = halfDisk();
  // A quarter turn about x takes the z axis to -y, the normal expected below.
  for (auto& curve : curves) curve->transformBy(MvGeMatrix3d::rotation(kHalfPi, V::kXAxis));
  ASSERT_EQ(GeExInterface::get()->planeOfCurves(curves, plane), Mvad::eOk);
  EXPECT_TRUE(isNear(plane.normal(), -V::kYAxis));
  // The new segment leaves the plane y = 0 by just 1e-6, which is already too much.
  curves.append(MvGeLineSeg3d(P(), P(0, 1e-6, 1)).copy());
  EXPECT_EQ(GeExInterface::get()->planeOfCurves(curves, plane), Mvad::eNonCoplanarGeometry);

  MvGeLine3d line;
  const MvGeNurbCurve3d straight(MvGePoint3dArray{{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {4, 4, 4}});
  EXPECT_TRUE(straight.isLinear(line) && straight.isPlanar(plane) && plane.isOn(line));
  EXPECT_FALSE(kEllipse.isLinear(line));
  // Index 3 is the spline fitted through points in space, so this relies on the order in
  // oneOfEachKind.
  EXPECT_FALSE(oneOfEachKind()[3]->isPlanar(plane));
}

TEST(NurbCurve, AClosedCurveIsTrimmedAcrossItsSeam) {
  // Both ranges are the half from (0, -2) through (2, 0) to (0, 2), numbered a turn apart. The
  // knots run from 0 to 2 pi, so one range leaves them at the top and the other at the bottom.
  for (const double from : {3 * kHalfPi, -kHalfPi}) {
    MvGeNurbCurve3d curve(kCircle);
    ASSERT_TRUE(curve.setInterval({from, from + kPi}));
    EXPECT_NEAR(curve.length(), kTwoPi, 1e-9);
    EXPECT_FALSE(curve.isOn({-2, 0, 0}));
    const P inside = curve.evalPoint(from + 2);

    // Trimming must join the pieces from both sides of the seam into one knot vector, while a
    // parameter such as from + 2 keeps its point.
    curve.hardTrimByParams(curve.startParam(), curve.endParam());
    EXPECT_NEAR(curve.knotAt(0), from, 1e-12);
    EXPECT_NEAR(curve.knots().endParam(), from + kPi, 1e-12);
    EXPECT_TRUE(isNear(curve.controlPoints().front(), {0, -2, 0}));
    EXPECT_TRUE(isNear(curve.controlPoints().back(), {0, 2, 0}));
    EXPECT_TRUE(isNear(curve.evalPoint(from + 2), inside));
  }
}

TEST(NurbCurve, UnclampedKnotsRunOverTheirInnerRange) {
  // With degree 2 the curve runs from the third knot, 2, to the sixth, 5. The last two control
  // points repeat the first two, which closes it smoothly with period 3.
  MvGeNurbCurve3d curve(2, {0, 1, 2, 3, 4, 5, 6, 7}, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}}, true);
  double period = 0;
  EXPECT_TRUE(curve.isClosed() && curve.isPeriodic(period));
  EXPECT_EQ(period, 3);
  // The end 6 lies past 5 and stands for 3 on the next round. At a knot the curve is halfway
  // between two control points, so 4, 5 and 6 give (0, 1), (1, 0) and (1, 1).
  curve.hardTrimByParams(4, 6);
  EXPECT_TRUE(isNear(curve.startPoint(), {0, 1, 0}));
  EXPECT_TRUE(isNear(curve.evalPoint(5), {1, 0, 0}));
  EXPECT_TRUE(isNear(curve.endPoint(), {1, 1, 0}));
}

TEST(NurbCurve, AFitPassesThroughItsPointsAndFollowsTheirShape) {
  MvGePoint3dArray points;
  for (int i = 0; i <= 36; ++i) points.append(kCircle.evalPoint(i * kPi / 18));
  // The repeated point gives a chord of length zero, which the fit has to survive.
  points.insertAt(5, points[5]);
  const MvGeNurbCurve3d fit(points);
  for (const P& point : points) EXPECT_TRUE(fit.isOn(point));
  EXPECT_TRUE(fit.isClosed());
  EXPECT_NEAR(fit.length(), 4 * kPi, 1e-4);
  // Two equal points define no curve, and the result is empty rather than an error.
  EXPECT_EQ(MvGeNurbCurve3d(MvGePoint3dArray{{1, 1, 1}, {1, 1, 1}}).numControlPoints(), 0);
}

TEST(NurbCurve, BadDataAreRefusedAndTheCurveStays) {
  const MvGePoint3dArray points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  const MvGeKnotVector knots{0, 0, 0, 1, 1, 1};
  // Weights that are all zero count as no weights, so the curve is accepted as not rational.
  MvGeNurbCurve3d curve(2, knots, points, MvDoubleArray{0, 0, 0});
  EXPECT_FALSE(curve.isRational());
  EXPECT_THROW(curve.set(3, knots, points, {}), MvError);
  EXPECT_THROW(curve.set(2, {0, 0, 1, 0, 1, 1}, points, {}), MvError);
  EXPECT_THROW(curve.set(2, {1, 1, 1, 1, 1, 1}, points, {}), MvError);
  // The number of knots is right for three points, but 0 occurs three times where degree 1 allows
  // two.
  EXPECT_THROW(curve.set(1, {0, 0, 0, 1, 1}, points, {}), MvError);
  EXPECT_THROW(curve.set(2, knots, points, {1, -1, 1}), MvError);
  EXPECT_THROW(curve.set(2, knots, points, {1, 1}), MvError);
  EXPECT_THROW(curve.set(2, knots, {{0, 0, 0}, {NAN, 0, 0}, {2, 0, 0}}, {}), MvError);
  EXPECT_FALSE(curve.setInterval({2, 3}));
  // None of the refused calls may leave a trace: the middle is still (0 + 2 * 1 + 2) / 4 = 1 in x
  // and 2 * 1 / 4 = 0.5 in y.
  EXPECT_TRUE(isNear(curve.evalPoint(0.5), {1, 0.5, 0}));
  EXPECT_EQ(MvGeNurbCurve2d().length(), 0);
}

}  // namespace
