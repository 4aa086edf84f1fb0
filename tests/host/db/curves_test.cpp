/*
 * Tests the database curves against lengths, planes and points known in closed form. A shared set
 * of samples goes through three general tests, for measures, for a mirrored scaling and for
 * reversal, which compare curves at fractions of their length because parameters differ from type
 * to type. The remaining tests cover refusals and what is particular to lines, ellipses, splines,
 * helices and polylines. The helpers report failures through EXPECT, so a failed call does not
 * stop a test.
 */
#include "support/curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mv/db/conics.h"
#include "mv/db/geometry_service.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "mv/db/spline.h"
#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"
#include "mv/ge/plane.h"

namespace {

const MvGeVector3d kUp = MvGeVector3d::kZAxis;
// Deliberately not a unit vector: its length is 3, which is also the expected length of the sample
// line.
const MvGeVector3d kTilted(1, 2, 2);

// Takes the distance at the end parameter as the whole length, so it suits curves that have an
// end, not rays or construction lines.
double lengthOf(const MvDbCurve& curve) {
  double end = 0, length = 0;
  EXPECT_EQ(curve.getEndParam(end), Mvad::eOk);
  EXPECT_EQ(curve.getDistAtParam(end, length), Mvad::eOk);
  return length;
}

// The point at a fraction of the curve's length.
MvGePoint3d pointAlong(const MvDbCurve& curve, double fraction) {
  // Goes from length to parameter to point, so that a curve and its image can be compared even if
  // their parameters run differently.
  double param = 0;
  MvGePoint3d point;
  EXPECT_EQ(curve.getParamAtDist(lengthOf(curve) * fraction, param), Mvad::eOk);
  EXPECT_EQ(curve.getPointAtParam(param, point), Mvad::eOk);
  return point;
}

void expectNear(const MvGePoint3d& actual, const MvGePoint3d& expected, double tolerance = 1e-7) {
  EXPECT_LE(actual.distanceTo(expected), tolerance) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

MvDb::Planarity planarityOf(const MvDbEntity& entity) {
  MvGePlane plane;
  MvDb::Planarity planarity;
  // The status is ignored because planarity is what counts here, and it is filled in even when
  // there is no single plane.
  entity.getPlane(plane, planarity);
  return planarity;
}

// A 4 by 2 rectangle with a half circle that bulges out of its right side and one that bites into its left.
MvSmartPtr<MvDbPolyline> bulgedRectangle() {
  const auto polyline = MvDbPolyline::createObject();
  polyline->appendVertex({0, 0});
  // A bulge belongs to the segment that leaves its vertex and is the tangent of a quarter of the
  // arc's angle, so 1 means a half circle. Positive turns counterclockwise, which here pushes the
  // arc out to x = 5; the -1 below turns clockwise and reaches in to x = 1.
  polyline->appendVertex({4, 0}, 1);
  polyline->appendVertex({4, 2});
  polyline->appendVertex({0, 2}, -1);
  polyline->setClosed(true);
  return polyline;
}

MvSmartPtr<MvDbSpline> quarterCircleSpline() {
  // The middle weight is the cosine of 45 degrees, which makes this quadratic an exact quarter of
  // the circle of radius 2, with length pi.
  return MvDbSpline::createObject(2, true, false, false, MvGePoint3dArray{{2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                                  MvDoubleArray{0, 0, 0, 1, 1, 1}, MvDoubleArray{1, std::sqrt(0.5), 1}, 0, 1e-9);
}

MvSmartPtr<MvDbHelix> helix(double topRadius) {
  const auto helix = MvDbHelix::createObject();
  helix->setBaseRadius(2);
  helix->setTopRadius(topRadius);
  helix->setHeight(5);
  // Two and a quarter turns sweep 4.5 pi radians. At a constant radius of 2 that unrolls to 9 pi
  // across and 5 up, the sides of the hypotenuse expected in the samples.
  helix->setTurns(2.25);
  // The curve has to be created after all the dimensions are set, as the later change to zero
  // turns also shows.
  EXPECT_EQ(helix->createHelix(), Mvad::eOk);
  return helix;
}

// A curve with the answers it must give. The set is built anew on every call, so a test cannot
// disturb the next one's curves.
struct Sample {
  MvDbCurvePtr curve;
  double length;
  MvDb::Planarity planarity;
  bool closed;
};

std::vector<Sample> samples() {
  const MvGePoint3d center(1, 2, 3);
  const auto openPolyline = bulgedRectangle();
  // Opening the polyline drops the segment that leaves the last vertex, the inner half circle, so
  // the length falls from 8 + 2 pi to 8 + pi.
  openPolyline->setClosed(false);
  openPolyline->setNormal(kTilted);
  openPolyline->setElevation(2);
  // The arc from 5 to 1 passes zero and sweeps 1 + 2 pi - 5 radians, times its radius 2. Both
  // ellipses have half axes 2 and 1, the second one by a ratio above 1, and it covers half the
  // perimeter. The first 3d polyline repeats a vertex, which adds nothing to 1 + 2 + 3.
  return {
      {MvDbLine::createObject(center, center + kTilted), 3, MvDb::kLinear, false},
      {MvDbCircle::createObject(center, kTilted, 2), 4 * kPi, MvDb::kPlanar, true},
      {MvDbArc::createObject(center, kTilted, 2, 5, 1), 2 * (kTwoPi - 4), MvDb::kPlanar, false},
      {MvDbEllipse::createObject(center, kUp, MvGeVector3d(0, 2, 0), 0.5), 9.688448220548, MvDb::kPlanar, true},
      {MvDbEllipse::createObject(center, kUp, MvGeVector3d(1, 0, 0), 2, 1, 1 + kPi), 4.844224110274, MvDb::kPlanar,
       false},
      {quarterCircleSpline(), kPi, MvDb::kPlanar, false},
      {helix(2), std::hypot(9 * kPi, 5), MvDb::kNonPlanar, false},
      {bulgedRectangle(), 8 + kTwoPi, MvDb::kPlanar, true},
      {openPolyline, 8 + kPi, MvDb::kPlanar, false},
      {new3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}}, false), 6, MvDb::kNonPlanar, false},
      {new3dPolyline({{0, 0, 0}, {1, 2, 2}, {2, 4, 4}}, false), 6, MvDb::kLinear, false},
  };
}

TEST(DbCurves, HaveTheirKnownLengthsAndPlanes) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.curve->isA()->name());
    EXPECT_NEAR(lengthOf(*sample.curve), sample.length, sample.length * 1e-5);
    EXPECT_EQ(sample.curve->isClosed(), sample.closed);

    MvGePlane plane;
    MvDb::Planarity planarity;
    const bool flat = sample.curve->getPlane(plane, planarity) == Mvad::eOk;
    EXPECT_EQ(planarity, sample.planarity);
    // Straight curves also return a plane with eOk; a curve that fits no plane is the one case
    // that fails.
    EXPECT_EQ(flat, sample.planarity != MvDb::kNonPlanar);
    EXPECT_TRUE(!flat || plane.isOn(pointAlong(*sample.curve, 0.7)));
  }
}

TEST(DbCurves, FollowAMirroredScalingPointByPoint) {
  // The product applies from right to left: rotate, scale by 2.5, then mirror. The scaling is
  // uniform, so lengths grow by exactly 2.5, while the mirror changes handedness and would expose
  // an arc or bulge that kept its old turning sense.
  const MvGeMatrix3d matrix = MvGeMatrix3d::mirroring(MvGePlane({1, 0, 0}, MvGeVector3d(3, 1, 1))) *
                              MvGeMatrix3d::scaling(2.5, {0, 1, 0}) * MvGeMatrix3d::rotation(0.8, kTilted);
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.curve->isA()->name());
    const MvDbCurvePtr image = MvDbCurve::cast(sample.curve->clone());
    ASSERT_EQ(image->transformBy(matrix), Mvad::eOk);
    EXPECT_NEAR(lengthOf(*image), 2.5 * lengthOf(*sample.curve), 1e-7);
    for (double fraction : {0.0, 0.3, 0.9}) {
      const MvGePoint3d expected = matrix * pointAlong(*sample.curve, fraction);
      double param = 0;
      // For a circle this is the whole check of position, since its start is free: the mapped
      // point must lie somewhere on the image.
      EXPECT_EQ(image->getParamAtPoint(expected, param), Mvad::eOk);
      // A circle starts wherever its normal says.
      if (!MvDbCircle::cast(image)) expectNear(pointAlong(*image, fraction), expected);
    }
  }
}

TEST(DbCurves, RunBackwardsWhenReversed) {
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.curve->isA()->name());
    const MvDbCurvePtr reversed = MvDbCurve::cast(sample.curve->clone());
    ASSERT_EQ(reversed->reverseCurve(), Mvad::eOk);
    const MvGePoint3d point = pointAlong(*sample.curve, 0.4);
    MvGeVector3d forward, backward;
    ASSERT_EQ(sample.curve->getFirstDeriv(point, forward), Mvad::eOk);
    ASSERT_EQ(reversed->getFirstDeriv(point, backward), Mvad::eOk);
    // Both derivatives are taken at the same point in space, so the unit tangents must be exactly
    // opposite.
    EXPECT_NEAR(forward.normal().dotProduct(backward.normal()), -1, 1e-9);
    // What lies at 0.4 of the length from one end lies at 0.6 from the other. A circle is left
    // out, as its start need not stay where it was.
    if (!MvDbCircle::cast(reversed)) expectNear(pointAlong(*reversed, 0.6), point);
  }
}

TEST(DbCurves, RefuseWhatTheyCannotAnswerOrBecome) {
  MvGeMatrix3d stretch;
  // Doubling x alone would turn circles and bulges into ellipses, which neither type can hold.
  stretch(0, 0) = 2;
  EXPECT_EQ(MvDbCircle().transformBy(stretch), Mvad::eNotApplicable);
  EXPECT_EQ(bulgedRectangle()->transformBy(stretch), Mvad::eNotApplicable);
  EXPECT_EQ(MvDbCircle().setFromMvGeCurve(*MvDbArc({}, kUp, 1, 0, 1).getMvGeCurve()), Mvad::eInvalidInput);
  // The major axis has to be perpendicular to the normal, but these two have the dot product 2.
  EXPECT_EQ(MvDbEllipse().set({}, kUp, kTilted, 0.5), Mvad::eInvalidInput);
  // Degree 3 takes at least four control points, and two points would need 2 + 3 + 1 = 6 knots
  // instead of four.
  EXPECT_EQ(MvDbSpline().setNurbsData(3, false, false, false, {{}, {1, 0, 0}}, {0, 0, 1, 1}, {}, 0, 0),
            Mvad::eInvalidInput);

  MvGePoint3d point;
  double param = 0;
  MvDbExtents extents;
  EXPECT_EQ(MvDbPolyline().getStartPoint(point), Mvad::eDegenerateGeometry);
  // The point is on the full circle, but at angle pi, outside the arc from 0 to 1.
  EXPECT_EQ(MvDbArc({}, kUp, 1, 0, 1).getParamAtPoint({-1, 0, 0}, param), Mvad::eInvalidInput);
  EXPECT_EQ(MvDbLine({}, {1, 0, 0}).getParamAtDist(1.1, param), Mvad::eInvalidInput);
  EXPECT_EQ(MvDbRay().getStartPoint(point), Mvad::eOk);
  EXPECT_EQ(MvDbRay().getEndParam(param), Mvad::eNotApplicable);
  EXPECT_EQ(MvDbXline().getGeomExtents(extents), Mvad::eNotApplicable);
}

TEST(DbLine, MeetsAnotherOnlyWithinBoth) {
  const MvDbLine diagonal({0, 0, 0}, {2, 2, 0});
  MvGePoint3dArray points;
  // The lines would cross at (3, 3), past the diagonal's end at (2, 2). The next one crosses it
  // when seen from above but runs 1 higher.
  EXPECT_EQ(diagonal.intersectWith(MvDbLine({0, 6, 0}, {6, 0, 0}), points), Mvad::eNoIntersection);
  EXPECT_EQ(diagonal.intersectWith(MvDbLine({0, 2, 1}, {2, 0, 1}), points), Mvad::eNoIntersection);
  EXPECT_EQ(diagonal.intersectWith(MvDbLine({0, 2, 0}, {2, 0, 0}), points), Mvad::eOk);
  EXPECT_EQ(points, (MvGePoint3dArray{{1, 1, 0}}));
}

TEST(DbEllipse, TakesPolarAnglesAndGivesParameters) {
  // The angles are directions from the center, -45 and 45 degrees. Where x equals y, x * x / 4 + x
  // * x = 1 gives x = 2 / sqrt(5).
  const MvDbEllipse ellipse({}, kUp, {2, 0, 0}, 0.5, 7 * kPi / 4, kPi / 4);
  const double side = 2 / std::sqrt(5.0);
  expectNear(pointAlong(ellipse, 0), {side, -side, 0});
  expectNear(pointAlong(ellipse, 1), {side, side, 0});
  double end = 0;
  ellipse.getEndParam(end);
  // The parameter belonging to 45 degrees is atan(2), because the major axis is twice the minor. A
  // full turn is added since the start angle is greater than the end angle.
  EXPECT_NEAR(end, kTwoPi + std::atan(2), 1e-12);
  // A full ellipse must keep its end at a whole turn; folded back to 0 it would be empty.
  EXPECT_EQ(MvDbEllipse({}, kUp, {2, 0, 0}, 0.5, 0, kTwoPi).endAngle(), kTwoPi);
}

TEST(DbSpline, HoldsOnlyTheIntervalOfTheCurveItIsSetFrom) {
  const auto half = quarterCircleSpline()->getMvGeCurve();
  // The quarter circle is symmetric, so its middle parameter is the 45 degree point (sqrt(2),
  // sqrt(2)) and the remaining eighth of the circle is pi / 2 long.
  half->setInterval({0.5, 1});
  MvDbSpline spline;
  ASSERT_EQ(spline.setFromMvGeCurve(*half), Mvad::eOk);

  int degree = 0;
  bool rational = false, closed = true, periodic = true;
  MvGePoint3dArray points;
  MvGeKnotVector knots;
  MvDoubleArray weights;
  double tolerance = 0;
  ASSERT_EQ(mvrxService<MvDbGeometryService>().getSplineNurbsData(&spline, degree, rational, closed, periodic, points,
                                                                  knots, weights, tolerance),
            Mvad::eOk);
  EXPECT_TRUE(rational && !closed && !periodic);
  expectNear(points.front(), {std::sqrt(2.0), std::sqrt(2.0), 0});
  // Rebuilding a curve from the returned data proves that degree, knots, points and weights belong
  // together, not merely that the call succeeded.
  EXPECT_NEAR(MvGeNurbCurve3d(degree, knots, points, weights).length(), kHalfPi, 1e-9);
}

TEST(DbHelix, StaysOnItsCone) {
  const auto tapered = helix(1);
  for (int i = 0; i <= 50; ++i) {
    const double t = i / 50.0, angle = 4.5 * kPi * t;
    MvGePoint3d point;
    tapered->getPointAtParam(t, point);
    // The radius shrinks evenly from 2 to 1 while the angle grows to 4.5 pi. The two ends, i = 0
    // and i = 50, must be exact, but between them the curve may stray by 2e-5.
    expectNear(point, {(2 - t) * std::cos(angle), (2 - t) * std::sin(angle), 5 * t}, i % 50 == 0 ? 1e-12 : 2e-5);
  }
  tapered->setTurns(0);
  EXPECT_EQ(tapered->createHelix(), Mvad::eInvalidInput);
}

TEST(DbPolyline, ExplodesIntoPiecesThatFollowOneAnother) {
  const auto polyline = bulgedRectangle();
  polyline->setColor(MvCmColor(1, 2, 3));
  MvDbExtents extents;
  ASSERT_EQ(polyline->getGeomExtents(extents), Mvad::eOk);
  expectNear(extents.minPoint(), {0, 0, 0});
  // The outer half circle of radius 1 about (4, 1) extends the box to x = 5. The inner one stays
  // within the rectangle, so the minimum remains 0.
  expectNear(extents.maxPoint(), {5, 2, 0});

  MvDbEntityArray pieces;
  ASSERT_EQ(polyline->explode(pieces), Mvad::eOk);
  ASSERT_EQ(pieces.size(), 4u);
  const MvGePoint3d middles[] = {{2, 0, 0}, {5, 1, 0}, {2, 2, 0}, {1, 1, 0}};
  for (unsigned i = 0; i < 4; ++i) {
    const MvDbCurvePtr piece = MvDbCurve::cast(pieces[i]);
    expectNear(pointAlong(*piece, 0), polyline->vertices()[i].position());
    expectNear(pointAlong(*piece, 0.5), middles[i]);
    EXPECT_EQ(piece->color(), polyline->color());
  }
}

TEST(DbPolyline, AClosedSplineFitIsSmoothAtItsSeam) {
  // About the square with corners (+-1, +-1) a span encloses 5/6 when quadratic and 61/90 when cubic.
  for (const auto& [type, area] : {std::pair(MvDb3dPolyline::kQuadSplinePoly, 10.0 / 3),
                                   std::pair(MvDb3dPolyline::kCubicSplinePoly, 122.0 / 45)}) {
    const auto square = new3dPolyline({{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}, false);
    square->setClosed(true);
    square->setPolyType(type);
    const auto curve = square->getMvGeCurve();
    double enclosed = 0;
    // The closed fit has one span for each of the four vertices, so the parameter runs from 0 to
    // 4.
    ASSERT_TRUE(curve->area(0, 4, enclosed));
    EXPECT_NEAR(enclosed, area, 1e-9);
    EXPECT_EQ(curve->evaluate(0).firstDerivative, curve->evaluate(4).firstDerivative);
    EXPECT_EQ(planarityOf(*square), MvDb::kPlanar);

    MvDbEntityArray chords;
    square->explode(chords);
    // Exploding gives straight chords, 8 to a span.
    ASSERT_EQ(chords.size(), 32u);
    EXPECT_EQ(MvDbLine::cast(chords.back())->endPoint(), MvDbLine::cast(chords.front())->startPoint());
  }
}

}  // namespace
