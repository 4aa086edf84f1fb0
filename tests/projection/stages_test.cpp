// The engine's stages on segments and curves that are made by hand.

#include <gtest/gtest.h>

#include <deque>

#include "geometry/conversions.h"
#include "kernel/hidden_lines.h"
#include "kernel/topology.h"
#include "mv/db/lines.h"
#include "mv/db/polylines.h"
#include "projection/arc_overlap.h"
#include "projection/arc_rebuilding.h"
#include "projection/collinear_segments.h"
#include "projection/consolidation.h"
#include "projection/entity_output.h"
#include "projection/spline_fitting.h"
#include "support/running_module.h"

namespace {

// The stages under test share this tolerance. The gaps of 0.5e-6 and 2e-6 in the box test are
// chosen to fall on either side of it.
constexpr MvGeTol kTol{1e-6, 1e-6};

// Compares pair by pair, so the order of the intervals counts as well as their ends. A failure
// prints the actual intervals only.
testing::AssertionResult areIntervals(const std::vector<Interval>& actual, const std::vector<Interval>& expected) {
  const auto same = [](const Interval& a, const Interval& b) {
    return std::abs(a.start - b.start) < 1e-9 && std::abs(a.end - b.end) < 1e-9;
  };
  if (std::ranges::equal(actual, expected, same)) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  for (const Interval& range : actual) failure << '(' << range.start << ", " << range.end << ") ";
  return failure;
}

// Gives each test fresh entities and an empty context, and keeps the segments that the context's
// records are made from.
class Stages : public testing::Test {
 protected:
  // The kind follows from the owner: an EDGE gives an edge segment, anything else a silhouette.
  // The picture coordinates are simply x and y, as if seen along z.
  const IHL_SEGMENT* segment(ENTITY& owner, const MvGePoint3d& p, const MvGePoint3d& q) {
    return &segments_.emplace_back(&owner, IHL_SEGMENT::end_point{toKernel(p), p.x, p.y},
                                   IHL_SEGMENT::end_point{toKernel(q), q.x, q.y},
                                   entity_cast<EDGE>(&owner) ? IHL_ON_EDGE : IHL_ON_SILHOUETTE);
  }

  // A stretch may run backwards: {3, 2} makes a segment from x = 3 to x = 2, which lets the tests
  // check that direction does not matter.
  Segments alongX(ENTITY& owner, const std::vector<Interval>& stretches) {
    Segments made;
    for (const auto& [from, to] : stretches) made.push_back(segment(owner, {from, 0, 0}, {to, 0, 0}));
    return made;
  }

  Segments polyline(ENTITY& owner, const Chain& points) {
    Segments made;
    for (std::size_t i = 1; i < points.size(); ++i) made.push_back(segment(owner, points[i - 1], points[i]));
    return made;
  }

  // Reads the stretches from the records' boxes, so each comes out with its lower end first
  // whichever way its segment ran. They are listed group by group, and within a group in the order
  // of its records.
  static std::vector<Interval> liveStretches(const ProjectionContext& context) {
    std::vector<Interval> live;
    for (const SegmentGroup& group : context.groups) {
      for (const SegmentRecord& record : group.records) {
        if (!record.removed) live.push_back({record.box.min.x, record.box.max.x});
      }
    }
    return live;
  }

  EDGE first, second;
  FACE face;
  ProjectionContext context{Projector()};

 private:
  // A deque, because segment() hands out pointers to its elements: growing at the back leaves them
  // valid, where a vector would move its elements.
  std::deque<IHL_SEGMENT> segments_;
};

CurvePtr circleArc(const Interval& range) { return arcPiece(MvGeCircArc3d({}, {0, 0, 1}, 2), range); }

// A majorSign of -1 turns both axes by half a turn. The ellipse stays the same, but the parameter
// t then names the point that had t + pi before.
CurvePtr ellipseArc(const Interval& range, double majorSign = 1) {
  return arcPiece(MvGeEllipArc3d({}, {majorSign, 0, 0}, {0, majorSign, 0}, 3, 1), range);
}

std::vector<Interval> rangesOf(const Curves& curves) {
  std::vector<Interval> ranges;
  for (const CurvePtr& curve : curves) ranges.push_back(curveParamRange(*curve));
  return ranges;
}

// Gives chords + 1 points, evenly spaced in the parameter and with both ends included. On a full
// turn the last point therefore falls on the first, and the chain closes.
Chain pointsOn(const MvGeCurve3d& curve, int chords) {
  Chain points;
  for (int i = 0; i <= chords; ++i) {
    points.push_back(curve.evalPoint(std::lerp(curve.startParam(), curve.endParam(), double(i) / chords)));
  }
  return points;
}

TEST(BoxIndex, FindsWhatAScanFinds) {
  std::vector<Box> boxes{{}};
  for (int i = 0; i < 200; ++i) {
    const MvGePoint3d corner(i * 37 % 23, i * 11 % 17, i % 3);
    // One x side of each box lies 0.5e-6 below a whole number and one y side 2e-6 below, so boxes
    // that end at a neighbour's corner touch it within the tolerance in x but miss it in y.
    boxes.push_back(boxFromPoints(corner + MvGeVector3d(i % 5 - 0.5e-6, i % 4 - 2e-6, 1), corner));
  }
  const BoxIndex index(boxes);
  for (const Box& box : boxes) {
    std::vector<std::size_t> scanned;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!areBoxesSeparated(boxes[i], box, kTol)) scanned.push_back(i);
    }
    // The scan collects its indices in rising order, so the index must return them in that order
    // too, and without repeats.
    ASSERT_EQ(index.touching(box, kTol), scanned);
  }
  EXPECT_FALSE(areBoxesSeparated({{0, 0, 0}, {1, 1, 1}}, {{1 + 0.5e-6, 0, 0}, {2, 1, 1}}, kTol));
  EXPECT_TRUE(areBoxesSeparated({{0, 0, 0}, {1, 1, 1}}, {{1 + 2e-6, 0, 0}, {2, 1, 1}}, kTol));
}

TEST_F(Stages, GroupsByEntityAndTangency) {
  context.addSegmentsToGroups(alongX(first, {{0, 1}}), false);
  context.addSegmentsToGroups(alongX(second, {{1, 2}}), false);
  // The same edge again, but tangent: it must open a third group rather than join the first one.
  context.addSegmentsToGroups(alongX(first, {{2, 3}}), true);
  context.addSegmentsToGroups(alongX(first, {{3, 4}}), false);
  EXPECT_EQ(context.groups.size(), 3U);
  // {3, 4} comes second because it joined the first group, whose box must grow to x = 4 with it.
  EXPECT_TRUE(areIntervals(liveStretches(context), {{0, 1}, {3, 4}, {1, 2}, {2, 3}}));
  EXPECT_EQ(context.groups[0].box.max.x, 4);
}

TEST_F(Stages, ChainsRecordsInAnyOrderAndDirection) {
  // {3, 2} has to be turned round and {-1, 0} put in front of the chain that {0, 1} began. Nothing
  // touches {7, 8}, so it stays a chain of its own.
  context.addSegmentsToGroups(alongX(first, {{0, 1}, {3, 2}, {7, 8}, {1, 2}, {-1, 0}}), false);
  const std::vector<Chain> expected{{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{7, 0, 0}, {8, 0, 0}}};
  EXPECT_EQ(chainGroupSegments(context.groups[0], kTol), expected);
}

TEST_F(Stages, JoinsCollinearRecordsThatTouch) {
  // One pass over the pairs may not be enough: {0, 1} and {4, 2.5} meet only once {3, 1} has
  // bridged them. {0.5, -1} then extends the result to {-1, 4}, while {6.2, 6.4} vanishes inside
  // {6, 7}.
  context.addSegmentsToGroups(alongX(first, {{0, 1}, {4, 2.5}, {6, 7}, {3, 1}, {6.2, 6.4}, {0.5, -1}}), false);
  joinSegmentsUntilStable(context.groups[0], kTol);
  EXPECT_TRUE(areIntervals(liveStretches(context), {{-1, 4}, {6, 7}}));
}

TEST_F(Stages, HiddenSegmentsKeepOnlyWhatNothingElseDraws) {
  context.addSegmentsToGroups(alongX(first, {{1, 2}, {5, 3}}), false);
  ProjectionContext hidden{Projector()};
  // Against the visible {1, 2} and {3, 5}, {0, 4} leaves {0, 1} and {2, 3}, {3.5, 4.5} leaves
  // nothing, and {8, 8} has no length to draw.
  Segments behind = alongX(second, {{0, 4}, {3.5, 4.5}, {8, 8}, {6, 7}});
  // Hidden segments also yield to hidden ones already taken, even from another entity: {6.5, 9}
  // loses what {6, 7} covers and leaves {7, 9}.
  behind.push_back(alongX(face, {{6.5, 9}}).front());
  mergeOverlappingSegments(hidden, context.groups, behind, false);
  EXPECT_TRUE(areIntervals(liveStretches(hidden), {{0, 1}, {2, 3}, {6, 7}, {7, 9}}));
}

TEST(AngleIntervals, UniteAcrossTheSeamButSubtractWithinIt) {
  AngleIntervalList list;
  // An end below the start means that the range runs through the seam, here from 5 over 2 pi to 1.
  addAngleRange(list, 5, 1);
  // The middle 2.5 decides which of the two arcs between 3 and 2 is meant: {2, 3}, not the long
  // way round.
  addArcRangeThroughMid(list, 3, 2, 2.5);
  addAngleRange(list, 0.5, 1.5);
  // {0, 1} and {0.5, 1.5} unite to {0, 1.5}, which continues {5, 2 pi} across the seam; the end is
  // therefore given as 1.5 + 2 pi.
  EXPECT_TRUE(areIntervals(uniteIntervals(list), {{2, 3}, {5, 1.5 + kTwoPi}}));
  EXPECT_TRUE(areIntervals(uniteIntervals({{0, kTwoPi}}), {{0, kTwoPi}}));
  EXPECT_TRUE(areIntervals(subtractIntervals({0, 3}, {0, 3}), {}));
  // The cut leaves {5, 6} and {6.5, 7}. The second lies wholly beyond 2 pi, so it is moved back by
  // a turn and then sorts first.
  EXPECT_TRUE(areIntervals(subtractIntervals({5, 7}, {6, 6.5}), {{6.5 - kTwoPi, 7 - kTwoPi}, {5, 6}}));

  AngleIntervalList chord;
  const CurvePtr circle = circleArc({0, kTwoPi});
  // Of the two spans between the points the one through the seam is taken, about 0.48 long instead
  // of 5.8, and it is stored in two parts split at the seam.
  addCurveSpanBetween(chord, *circle, circle->evalPoint(0.2), circle->evalPoint(6));
  EXPECT_TRUE(areIntervals(chord, {{6, kTwoPi}, {0, 0.2}}));
}

TEST_F(Stages, ChainsGoToTheCircleThatTheyLieOn) {
  const std::array circles{MvGeCircArc3d({}, {0, 0, 1}, 5), MvGeCircArc3d({}, {0, 0, 1}, 2)};
  context.addSegmentsToGroups(polyline(face, pointsOn(*circleArc({0, kTwoPi}), 12)), false);
  context.addSegmentsToGroups(polyline(face, pointsOn(*arcPiece(circles[0], {5, 7}), 4)), false);
  rebuildCircularArcs(context.groups[0], circles, kTol);
  // The arcs come in the order of the circles, not of the chains: the circle of radius 5 is first
  // in the array, though its chain was added last.
  EXPECT_TRUE(areIntervals(rangesOf(context.groups[0].curves), {{5, 7}, {0, kTwoPi}}));
}

TEST(ArcOverlap, MergesArcsThatTouch) {
  // In the third case 7 is 0.72 past the seam and so overlaps {0.5, 2}. In the last the arcs touch
  // at both ends, and the full turn is given as {0, 2 pi} wherever they began.
  const struct {
    Interval a, b;
    std::vector<Interval> left;
  } cases[] = {{{0, 1}, {1, 2}, {{0, 2}}},
               {{0, 1}, {2, 3}, {{0, 1}, {2, 3}}},
               {{5, 7}, {0.5, 2}, {{5, 2 + kTwoPi}}},
               {{0, kTwoPi}, {1, 2}, {{0, kTwoPi}}},
               {{1, 2}, {0, kTwoPi}, {{0, kTwoPi}}},
               {{1, 4}, {4, 1 + kTwoPi}, {{0, kTwoPi}}}};
  for (const auto& [a, b, left] : cases) {
    for (const bool circular : {true, false}) {
      SegmentGroup group;
      for (const Interval& range : {a, b}) group.curves.push_back(circular ? circleArc(range) : ellipseArc(range));
      mergeCurvesInGroup(group, kTol);
      EXPECT_TRUE(areIntervals(rangesOf(group.curves), left)) << a.start << ' ' << b.start << ' ' << circular;
    }
  }
}

TEST(ArcOverlap, CutsVisibleArcsOutOfHiddenOnes) {
  // A full turn cut once leaves one piece that runs on through the seam, {4, 1 + 2 pi}, but {5, 8}
  // is split there: its part past the seam, {0, 1.72}, keeps only {0, 1}. An arc that is not cut
  // keeps its range, even past 2 pi.
  const struct {
    Interval hidden, visible;
    std::vector<Interval> left;
  } cases[] = {{{0, 3}, {1, 2}, {{0, 1}, {2, 3}}},
               {{0, kTwoPi}, {1, 4}, {{4, 1 + kTwoPi}}},
               {{1, 2}, {0, kTwoPi}, {}},
               {{5, 7}, {2, 3}, {{5, 7}}},
               // Covered only beyond the seam.
               {{5, 8}, {1, 2}, {{0, 1}, {5, kTwoPi}}}};
  for (const auto& [hidden, visible, left] : cases) {
    // The last is the same stretch of the ellipse, counted from the other end of its major axis.
    const CurvePtr covers[] = {circleArc(visible), ellipseArc(visible),
                               ellipseArc({visible.start + kPi, visible.end + kPi}, -1)};
    for (const CurvePtr& cover : covers) {
      // The hidden ellipse keeps the positive axis for every cover, so against the last cover the
      // parameters must be matched across half a turn.
      CurvePtr arc = cover->type() == MvGe::kCircArc3d ? circleArc(hidden) : ellipseArc(hidden);
      Curves rest;
      subtractArc(arc, *cover, rest, kTol);
      // What is left may stand in the arc itself as well as in the rest. The arc must be null when
      // it is covered entirely, or the third case would not come out empty.
      if (arc) rest.insert(rest.begin(), std::move(arc));
      EXPECT_TRUE(areIntervals(rangesOf(rest), left)) << hidden.start << ' ' << visible.start;
    }
  }
}

TEST_F(Stages, AnArcIsDrawnOnceAndByTheOrdinaryEdge) {
  const Chain points = pointsOn(*circleArc({0, 1}), 8);
  // The tangent edge goes in first, so that the ordinary edge cannot win merely by its place.
  context.addSegmentsToGroups(polyline(first, points), true);
  context.addSegmentsToGroups(polyline(second, points), false);
  context.addSegmentsToGroups(polyline(face, points), false);
  // Only the two edges get an arc. The silhouette keeps its bare segments, which must give way to
  // the arc as well.
  for (const int i : {0, 1}) context.groups[i].curves.push_back(circleArc({0, 1}));
  consolidateContext(context);

  MvDbEntityArray output, tangent;
  emitContextEntities(context, output, &tangent);
  EXPECT_EQ(output.size(), 1U);
  EXPECT_TRUE(tangent.empty());
}

TEST_F(Stages, AChainAlongTheLongestAddsNoSplineWhenTidying) {
  const Chain longest = pointsOn(*circleArc({0, 3}), 30);
  // These points fall midway between those of the longest chain, 0.0025 off its chords. The chains
  // thus share no point, and the short one lies farther off than kTol.
  context.addSegmentsToGroups(polyline(face, pointsOn(*circleArc({1.05, 1.25}), 2)), false);
  context.addSegmentsToGroups(polyline(face, longest), false);
  context.addSegmentsToGroups(alongX(face, {{5, 6}}), false);
  SegmentGroup& group = context.groups[0];
  EXPECT_EQ(fitGroupSplines(group, kTol).size(), 3U);

  group.option = 1;
  const Curves tidy = fitGroupSplines(group, kTol);
  ASSERT_EQ(tidy.size(), 2U);
  // The longest chain comes first although it was added second; its length is the radius 2 times
  // the angle 3.
  EXPECT_NEAR(tidy[0]->length(), 6, 1e-4);
  EXPECT_EQ(tidy[1]->type(), MvGe::kLineSeg3d);
}

TEST(SplineFitting, OnlyADoubleFoldLosesAPoint) {
  const auto chain = [](std::initializer_list<double> xs) {
    Chain points;
    for (const double x : xs) points.emplace_back(x, 0, 0);
    return points;
  };
  // The run 1, 3, 2, 4 turns back at 3 and again at 2, and the second of these points is dropped.
  EXPECT_EQ(removeFoldBacks(chain({0, 1, 3, 2, 4, 5, 6, 7})), chain({0, 1, 3, 4, 5, 6, 7}));
  // A single turn, at 9, is a real reversal and keeps all its points.
  EXPECT_EQ(removeFoldBacks(chain({0, 1, 2, 9, 8, 7, 6, 5})).size(), 8U);
  // The same double fold as in the first chain, but with seven points instead of eight the chain
  // is left as it is.
  EXPECT_EQ(removeFoldBacks(chain({0, 1, 3, 2, 4, 5, 6})).size(), 7U);
}

TEST_F(Stages, RecordsBecomeAPolylineOnlyInViewCoordinates) {
  const Segments zigzag = polyline(first, {{0, 0, 1}, {1, 1, 1}, {2, 0, 1}, {3, 1, 1}});
  ProjectionContext inView({kProjectSilhouette2d, {}, {}, {}});
  inView.addSegmentsToGroups(zigzag, false);
  context.addSegmentsToGroups(zigzag, false);
  MvDbEntityArray lines, polylines;
  emitContextEntities(context, lines);
  emitContextEntities(inView, polylines);
  EXPECT_EQ(lines.size(), 3U);
  ASSERT_EQ(polylines.size(), 1U);
  EXPECT_EQ(dynamic_cast<MvDbPolyline&>(*polylines[0]).numVerts(), 4U);
}

TEST_F(Stages, RawSegmentsComeEdgesFirstAndProjected) {
  MvDbEntityArray lines;
  // Empty input is reported as false.
  EXPECT_FALSE(segmentsToLinesEdgesFirst({}, lines, {}, {0, 0, 1}, true));
  // The silhouette is passed first, yet the edge must come out first, with its start dropped from
  // z = 5 onto the plane z = 2.
  EXPECT_TRUE(segmentsToLinesEdgesFirst({segment(face, {1, 0, 5}, {2, 0, 6}), segment(first, {3, 0, 5}, {4, 0, 6})},
                                        lines, {0, 0, 2}, {0, 0, 1}, true));
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(dynamic_cast<MvDbLine&>(*lines[0]).startPoint(), MvGePoint3d(3, 0, 2));
}

}  // namespace
