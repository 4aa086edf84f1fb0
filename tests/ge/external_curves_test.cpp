/*
 * Puts wrapped kernel curves through ownership, measuring, searching, splitting and conversion,
 * and compares the answers with values worked out by hand. A test builds an edge or takes one from
 * a face's parameter plane, wraps it, and questions the wrapper itself or the native curve made
 * from it. Wrappers either borrow the entity or own a copy, and the first tests settle which of
 * them must delete what. The later ones mostly wrap edges that die at the end of the statement, so
 * they rely on the wrapper having a copy. Two tests run over a shared set of sample edges, where
 * narrowing one wrapper must not affect another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>

#include "ge/external_curve2d.h"
#include "ge/external_curve3d.h"
#include "ge/external_geometry.h"
#include "geometry/ge_curve_edges.h"
#include "kernel/query.h"
#include "mv/ge/arc.h"
#include "mv/ge/line.h"
#include "mv/ge/plane.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Angles are ellipse parameters from the x axis: a point lies at (major cos t, minor sin t, 0), so
// equal radii give a circle.
Owned<EDGE> arcEdge(double major, double minor, double start, double end) {
  return edgeFromGeCurve(MvGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, major, minor, start, end));
}

// One edge of each kind, and each again against its curve.
std::vector<Owned<EDGE>> sampleEdges() {
  // Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The range runs from 1 to 4 with an
  // inner knot at 2, so code that takes a curve to start at 0 or to have one span fails here. The
  // unequal weights make it rational.
  const MvGeNurbCurve3d spline(3, MvGeKnotVector(std::vector<double>{1, 1, 1, 1, 2, 4, 4, 4, 4}),
                               {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 3}, {6, 1, 0}}, {1, 2, 1, 0.5, 1});
  std::vector<Owned<EDGE>> edges;
  // The array is built anew in each pass, because its edges are moved out into the result. The arc
  // from 5 to 8 runs over the seam at 2 pi, about 6.28.
  for (const bool reversed : {false, true}) {
    for (Owned<EDGE>& edge : std::array{lineEdge({1, 2, 3}, {4, 6, 3}), arcEdge(2, 2, 5, 8), arcEdge(2, 2, 0, kTwoPi),
                                        arcEdge(3, 1, 0.5, 2), arcEdge(3, 1, 0, kTwoPi), edgeFromGeCurve(spline)}) {
      if (reversed) negateCurveOf(edge.get());
      edges.push_back(std::move(edge));
    }
  }
  return edges;
}

// The wrapper handed to the check is a temporary, so a check may change it freely but must not
// keep a reference to it.
template <class Check>
void forEachCurve(Check check) {
  int index = 0;
  for (const Owned<EDGE>& edge : sampleEdges()) {
    // Traces 0 to 5 are the plain edges and 6 to 11 the same kinds in the same order with their
    // curves negated.
    SCOPED_TRACE(index++);
    check(*externalCurveOf(edge.get()));
  }
}

// A share of 0 or 1 gives exactly the end parameter, and one outside that range goes beyond the
// end: on a curve from 0 to 5, -0.1 gives -0.5.
double paramAt(const MvGeCurve3d& path, double share) { return std::lerp(path.startParam(), path.endParam(), share); }

// The rim of a disc of radius 2 about the origin of its plane's parameters.
std::unique_ptr<MvGeExternalCurve2d> circleOnAFace() {
  // The disc is destroyed on return while callers go on using the curve, so the curve must not
  // depend on it.
  const Geometry disc = regionOf({newCircle(2)});
  return externalCurveOf(parameterCurveOf(entities_of<COEDGE>(disc->body()).front()));
}

// Walks one borrowed edge through copying, assigning and replacing. An entity shared by two owners
// would be deleted twice, so the pointers are compared as well as the flags.
TEST(ExternalEntity, BorrowsOrOwnsACopy) {
  Owned<EDGE> edge = lineEdge({}, {3, 4, 0});
  TzGeImpExternalCurve3d borrower(edge.get(), MvGe::kAcisEntity, false);
  // Copying a borrower gives another borrower of the same edge, and only setToOwnCurve makes them
  // differ.
  TzGeImpExternalCurve3d second(borrower);
  EXPECT_EQ(second.held(), edge.get());
  second.setToOwnCurve();
  EXPECT_TRUE(second.isOwnerOfCurve() && second.held() != edge.get());

  // The cast picks the assignment of the interface class. Taking over from an owner has to
  // duplicate the entity, hence the different pointers.
  static_cast<MvIGeExternalCurve3d&>(borrower) = second;
  EXPECT_TRUE(borrower.isOwnerOfCurve() && borrower.held() != second.held());
  second.set(edge.get(), MvGe::kExternalEntityUndefined, true);
  EXPECT_FALSE(second.isDefined());
  // By now the borrower has its own copy, so the original edge can go and the questions below
  // still have an answer.
  edge.reset();

  // Given what it owns already, whether to copy or to borrow.
  for (const bool makeCopy : {true, false}) {
    // The argument is the very entity being replaced, so deleting the old one first would leave
    // nothing to copy or keep. Ownership has to survive even when borrowing is asked for.
    borrower.set(borrower.held(), MvGe::kAcisEntity, makeCopy);
    EXPECT_TRUE(borrower.isOwnerOfCurve());
    // The projection of (9, 9, 9) falls at 63 / 25 = 2.52 times the segment's length, past its
    // end, so the end point is the answer.
    EXPECT_TRUE(isAt(borrower.closestPointTo({9, 9, 9}, {}), {3, 4, 0}));
  }
}

// Entities released on a thread that has not started the kernel are queued instead of deleted
// there.
TEST(ExternalEntity, AThreadWithoutTheKernelDefersWhatItOwns) {
  const Owned<EDGE> edge = lineEdge({}, {1, 0, 0});
  auto owner = std::make_unique<TzGeImpExternalCurve3d>(edge.get(), MvGe::kAcisEntity, true);
  auto borrower = std::make_unique<TzGeImpExternalCurve3d>(edge.get(), MvGe::kAcisEntity, false);
  auto replaced = owner->copy();
  // Joining comes before the count is read. Two of the three own a copy, one dropped by
  // destruction and one by set, and the borrower adds nothing to the queue.
  std::jthread([&] {
    owner.reset();
    borrower.reset();
    replaced->set(nullptr, MvGe::kAcisEntity, false);
  }).join();
  EXPECT_EQ(KvDeferredEntityList::instance().count(), 2);
  // Empties the queue from the kernel's thread, so the two entities do not stay behind for later
  // tests.
  kvFlushDeferredEntities();
}

TEST(ExternalCurve3d, WithoutACurveItHasNoAnswers) {
  TzGeImpExternalCurve3d empty;
  MvGePoint3d point;
  double param = 0;
  EXPECT_FALSE(empty.hasStartPoint(point) || empty.isOn(point, param, {}) || empty.setInterval({0, 1}));
  EXPECT_EQ(empty.length(0, 1, 0), 0);
  // With nothing to measure along, the starting parameter comes back unchanged.
  EXPECT_EQ(empty.paramAtLength(7, 1, true, 0), 7);
  EXPECT_FALSE(edgeCurveToNativeCurve(nullptr));
}

// The parameters 0.5 and 2 must reappear as the ends of the native arc, not as a whole ellipse.
TEST(ExternalCurve3d, AnOpenEllipticalEdgeKeepsItsSpan) {
  const auto arc = edgeCurveToNativeCurve(arcEdge(3, 1, 0.5, 2).get());
  ASSERT_EQ(arc->type(), MvGe::kEllipArc3d);
  EXPECT_TRUE(isAt(arc->startPoint(), {3 * std::cos(0.5), std::sin(0.5), 0}));
  EXPECT_TRUE(isAt(arc->endPoint(), {3 * std::cos(2), std::sin(2), 0}));
}

// A whole turn that starts at 1 rather than 0 starts its native form there too.
TEST(ExternalCurve3d, AClosedConicStartsWhereItsRangeStarts) {
  // A minor radius of 2 makes the conic a circle and 1 makes it an ellipse, so both native forms
  // are covered.
  for (const double minor : {2.0, 1.0}) {
    SCOPED_TRACE(minor);
    const auto path = externalCurveOf(arcEdge(2, minor, 0, kTwoPi).get());
    // The new range ends past the edge's own 2 pi, which is allowed because the curve is closed.
    ASSERT_TRUE(path->setInterval({1, 1 + kTwoPi}));
    std::unique_ptr<MvGeCurve3d> native;
    ASSERT_TRUE(path->isNativeCurve(native));
    EXPECT_TRUE(isClose(native->startParam(), 1) && isClose(native->endParam(), 1 + kTwoPi));
    EXPECT_TRUE(isAt(native->startPoint(), {2 * std::cos(1), minor * std::sin(1), 0}));
    // A point inside the range shows that parameters keep their meaning: a form that merely began
    // at the right place but counted from 0 would fail.
    EXPECT_TRUE(isAt(native->evalPoint(2), {2 * std::cos(2), minor * std::sin(2), 0}));
  }
}

TEST(ExternalCurve3d, MeasuresAnArc) {
  const auto half = externalCurveOf(arcEdge(2, 2, 0, kPi).get());
  double area = 0;
  MvGePlane plane;
  MvGeLine3d line;
  EXPECT_TRUE(isClose(half->length(), kTwoPi));
  // Going back a length of 1 on radius 2 is half a radian, from 2 to 1.5.
  EXPECT_TRUE(isClose(half->paramAtLength(2, 1, false), 1.5));
  // Half a disc of radius 2 has the area 4 pi / 2, which happens to equal the arc's length.
  EXPECT_TRUE(half->area(0, kPi, area) && isClose(area, kTwoPi));
  EXPECT_TRUE(half->isPlanar(plane) && !half->isLinear(line));
  EXPECT_TRUE(isAt(half->boundBlock().minPoint(), {-2, 0, 0}) && isAt(half->boundBlock().maxPoint(), {2, 2, 0}));
  // The first quarter alone reaches from (0, 0) to (2, 2), so its lowest corner is the origin and
  // not -2 as for the half.
  EXPECT_TRUE(isAt(half->boundBlock({0, kPi / 2}).minPoint(), {}));
}

TEST(ExternalCurve3d, FindsClosestPointsOnItsOwnStretch) {
  const auto half = externalCurveOf(arcEdge(2, 2, 0, kPi).get());
  // The full circle would answer (1.2, -1.6, 0), which is not on the upper half, so the nearer end
  // has to be chosen.
  EXPECT_TRUE(isAt(half->closestPointTo({3, -4, 0}), {2, 0, 0}));
  EXPECT_FALSE(half->isOn({0, -2, 0}));

  // The segment passes over the top of the arc, 3 away in y and 4 in z, which makes the distance
  // 5.
  const MvGeLineSeg3d above(MvGePoint3d(-1, 5, 4), MvGePoint3d(3, 5, 4));
  MvGePoint3d onOther;
  EXPECT_TRUE(isAt(half->closestPointTo(above, onOther), {0, 2, 0}) && isAt(onOther, {0, 5, 4}));
  EXPECT_TRUE(isClose(half->distanceTo(above), 5));
  MvGePointOnCurve3d here, there;
  half->getExternalCurve().getClosestPointTo(above, here, there, {});
  EXPECT_TRUE(isClose(here.parameter(), kPi / 2) && isAt(above.evalPoint(there.parameter()), onOther));
}

// A tolerance of 0 gives 21 points on a proper range. Between 1 and the next double, adding a
// twentieth of the range to 1 changes nothing, so a loop that waits for the sum to reach the end
// would hang. Equal ends give two points; reversed, endless or undefined ranges give none.
TEST(ExternalCurve3d, SamplingEndsForAnyStep) {
  const auto segment = externalCurveOf(lineEdge({}, {1, 0, 0}).get());
  const struct {
    double from, to;
    size_t count;
  } cases[] = {{0, 1, 21}, {1, 1, 2}, {1, 0, 0}, {1, std::nextafter(1.0, 2.0), 21}, {0, INFINITY, 0}, {NAN, 1, 0}};
  for (const auto& [from, to, count] : cases) {
    MvGePoint3dArray points;
    segment->getExternalCurve().getSamplePoints(from, to, 0, points, nullptr);
    EXPECT_EQ(points.size(), count) << from << " to " << to;
  }
}

TEST(ExternalCurve3d, SplitsIntoTwoNativePiecesAndStaysWhole) {
  forEachCurve([](const MvGeExternalCurve3d& path) {
    const double length = path.length();
    std::unique_ptr<MvGeCurve3d> first, second;
    // Cutting at or beyond an end makes no pieces, and the exact ends count as outside.
    for (const double outside : {-0.1, 0.0, 1.0, 1.1}) path.getSplitCurves(paramAt(path, outside), first, second);
    EXPECT_FALSE(first || second);

    const double cut = paramAt(path, 0.6);
    path.getSplitCurves(cut, first, second);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(isAt(first->startPoint(), path.startPoint()) && isAt(first->endPoint(), path.evalPoint(cut)));
    EXPECT_TRUE(isAt(second->startPoint(), path.evalPoint(cut)) && isAt(second->endPoint(), path.endPoint()));
    EXPECT_TRUE(isClose(first->length() + second->length(), length));
    // Compared exactly, because splitting must not narrow the curve it was asked on.
    EXPECT_EQ(path.length(), length);
  });
}

TEST(ExternalCurve3d, ANarrowedAndReversedCurveGivesThatNativeCurve) {
  forEachCurve([](MvGeExternalCurve3d& path) {
    // Taken before the range changes, since a share of 0.2 means another place afterwards.
    const MvGePoint3d from = path.evalPoint(paramAt(path, 0.2));
    const MvGePoint3d middle = path.evalPoint(paramAt(path, 0.5));
    const MvGePoint3d to = path.evalPoint(paramAt(path, 0.8));
    ASSERT_TRUE(path.setInterval({paramAt(path, 0.2), paramAt(path, 0.8)}));
    path.reverseParam();
    std::unique_ptr<MvGeCurve3d> native;
    ASSERT_TRUE(path.isNativeCurve(native));
    // The narrowed wrapper and its native form must agree. Reversal swaps the ends but keeps the
    // middle: 0.2 to 0.8 has its midpoint at 0.5 from either side.
    for (const MvGeCurve3d* form : {static_cast<MvGeCurve3d*>(&path), native.get()}) {
      EXPECT_TRUE(isAt(form->startPoint(), to) && isAt(form->endPoint(), from));
      EXPECT_TRUE(isAt(form->evalPoint(paramAt(*form, 0.5)), middle));
    }
  });
}

TEST(ExternalCurve2d, KnowsWhereItsPointsAre) {
  const auto rim = circleOnAFace();
  const MvGeBoundBlock2d block = rim->getExternalCurve().orthoBoundBlock();
  const MvGeVector2d diagonal = block.maxPoint() - block.minPoint();
  EXPECT_TRUE(isClose(diagonal.x, 4, 1e-5) && isClose(diagonal.y, 4, 1e-5));
  EXPECT_TRUE(isClose(rim->length(), 4 * kPi, 1e-5));

  // The centre is derived from the box, so nothing depends on where the face puts its parameter
  // origin. The outside point is 5 from it, and the foot lies at 2 / 5 of the way, (1.2, 1.6),
  // leaving a distance of 3.
  const MvGePoint2d centre = block.minPoint() + diagonal * 0.5;
  const MvGePoint2d outside = centre + MvGeVector2d(3, 4);
  const MvGePoint2d foot = rim->closestPointTo(outside);
  EXPECT_LT(foot.distanceTo(centre + MvGeVector2d(1.2, 1.6)), 1e-4);
  EXPECT_TRUE(isClose(rim->distanceTo(outside), 3, 1e-5));
  EXPECT_TRUE(rim->isOn(foot) && !rim->isOn(outside));

  MvGePoint2d onOther;
  // The segment starts at the outside point and leads away, so its own start is nearest. The two
  // errors are added to share one limit.
  const MvGePoint2d nearest = rim->closestPointTo(MvGeLineSeg2d(outside, outside + MvGeVector2d(1, 1)), onOther);
  EXPECT_LT(nearest.distanceTo(foot) + onOther.distanceTo(outside), 1e-4);
}

TEST(ExternalCurve2d, NarrowingAndReversingTakeEffect) {
  const auto rim = circleOnAFace();
  // Copied before the change, to show at the end that narrowing one curve leaves its copy whole.
  const auto whole = rim->copy();
  const MvGeInterval quarter(rim->startParam() + kPi / 2, rim->startParam() + kPi);
  ASSERT_TRUE(rim->setInterval(quarter));
  // A range of pi / 2 on radius 2 has the length pi.
  EXPECT_TRUE(isClose(rim->length(), kPi, 1e-5));
  EXPECT_FALSE(rim->isOn(whole->startPoint()));
  rim->reverseParam();
  EXPECT_LT(rim->startPoint().distanceTo(whole->evalPoint(quarter.upperBound())), 1e-9);
  EXPECT_TRUE(isClose(whole->length(), 4 * kPi, 1e-5));
}

TEST(ExternalCurve2d, AStraightSideGivesItsLineAndARimNone) {
  const Geometry plate = regionOf({newRectangle(0, 0, 2, 1)});
  for (const COEDGE* coedge : entities_of<COEDGE>(plate->body())) {
    const auto side = externalCurveOf(parameterCurveOf(coedge));
    // Starts as an unrelated line, so a call that returned true without filling it in would be
    // noticed.
    MvGeLine2d line(MvGePoint2d(7, 7), MvGeVector2d(1, 1));
    ASSERT_TRUE(side->getExternalCurve().isLinear(line, {}));
    const MvGeVector2d chord = side->endPoint() - side->startPoint();
    EXPECT_LT(line.pointOnLine().distanceTo(side->startPoint()), 1e-9);
    // The direction has to follow the side from start to end; the opposite one would differ by a
    // length of 2.
    EXPECT_LT((line.direction() - chord.normal()).length(), 1e-9);
  }
  MvGeLine2d untouched;
  EXPECT_FALSE(circleOnAFace()->getExternalCurve().isLinear(untouched, {}));
}

}  // namespace
