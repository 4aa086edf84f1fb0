/*
 * Intersects pairs of curves and compares the points found with those expected. One helper does
 * the work for the 3d cases, running every pair in both orders, since the result must not depend
 * on which curve comes first. The cases go from clean crossings through tangents and shared
 * stretches to a curve that meets itself.
 */
#include "mv/ge/curve_intersection.h"

#include <gtest/gtest.h>

#include "mv/ge/arc.h"
#include "mv/ge/line.h"
#include "mv/ge/nurb_curve.h"
#include "near.h"

namespace {

using P = MvGePoint3d;
using V = MvGeVector3d;

void expectMeetings(const char* name, const MvGeCurve3d& a, const MvGeCurve3d& b, const MvGePoint3dArray& expected,
                    double gap = 1e-10) {
  SCOPED_TRACE(name);
  for (const MvGeCurveCurveInt3d& found : {MvGeCurveCurveInt3d(a, b), MvGeCurveCurveInt3d(b, a)}) {
    ASSERT_EQ(found.numIntPoints(), std::ssize(expected));
    for (const P& point : expected) {
      // The counts already agree, so one match for each expected point rules out duplicates as
      // well as misses.
      int matches = 0;
      for (int i = 0; i < found.numIntPoints(); ++i) matches += isNear(found.intPoint(i), point, gap) ? 1 : 0;
      EXPECT_EQ(matches, 1);
    }
  }
}

const MvGeCircArc3d kCircle({}, V::kZAxis, 5);

TEST(CurveIntersection, FindsEachCrossingOnce) {
  expectMeetings("segments", MvGeLineSeg3d(P(0, 0, 0), P(2, 2, 2)), MvGeLineSeg3d(P(2, 0, 0), P(0, 2, 2)), {{1, 1, 1}});
  expectMeetings("too short", MvGeLineSeg3d(P(0, 0, 0), P(2, 0, 0)), MvGeLineSeg3d(P(1, 3, 0), P(1, 1, 0)), {});
  expectMeetings("line", kCircle, MvGeLine3d(P(100, 3, 0), V::kXAxis), {{4, 3, 0}, {-4, 3, 0}});
  // The circle starts and ends at (5, 0, 0), and a hit there must not be reported once for either
  // end.
  expectMeetings("ray, on the seam", kCircle, MvGeRay3d(P(), V::kXAxis), {{5, 0, 0}});
  expectMeetings("above", kCircle, MvGeLine3d(P(0, 3, 1e-4), V::kXAxis), {});
  expectMeetings("circles", MvGeNurbCurve3d(kCircle), MvGeCircArc3d({8, 0, 0}, V::kZAxis, 5), {{4, 3, 0}, {4, -3, 0}});
  // The planes share the line through the center perpendicular to (3, 4, 0), so the circles meet
  // where it is 5 away, at (4, -3) and (-4, 3).
  expectMeetings("two planes", kCircle, MvGeCircArc3d({}, {3, 4, 0}, 5), {{4, -3, 0}, {-4, 3, 0}});
  // The weight 10 holds the curve back near its start: x = 10t / (10 - 9t) reaches 5 at t = 10/11,
  // close to the corner at t = 1, though the point is halfway along the segment.
  const MvGeNurbCurve3d uneven(1, {0, 0, 1, 2, 2}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, MvDoubleArray{10, 1, 1});
  expectMeetings("uneven speed before a corner", uneven, MvGeLine3d(P(5, 0, 0), V::kYAxis), {{5, 0, 0}});
  // The line passes sqrt(25 - 1e-4) from the center, so half its chord is sqrt(1e-4) = 0.01, the
  // length given to side. Two points 0.02 apart have to stay separate.
  const V out = V(1, 0.2, 0).normal() * std::sqrt(25 - 1e-4);
  const V side = V(-0.2, 1, 0).normal() * 1e-2;
  expectMeetings("grazing", kCircle, MvGeLine3d(P() + out, side), {P() + out + side, P() + out - side});
}

TEST(CurveIntersection, ATouchIsOnePointAndASharedStretchIsNone) {
  expectMeetings("tangent", kCircle, MvGeLine3d(P(3, 4, 0), V(4, -3, 0)), {{3, 4, 0}}, 1e-6);
  // The centers are 1 apart, exactly the difference of the radii 5 and 4, so the circles touch
  // from within. A touch is located less sharply than a crossing, hence the wider gap.
  expectMeetings("inner tangent", kCircle, MvGeCircArc3d({0.6, 0.8, 0}, V::kZAxis, 4), {{3, 4, 0}}, 1e-6);
  // The reversed normal makes the second arc run through the lower half, so the two share no
  // stretch, just their ends.
  expectMeetings("end to end", MvGeCircArc3d({}, V::kZAxis, V::kXAxis, 5, 0, kPi),
                 MvGeCircArc3d({}, -V::kZAxis, V::kXAxis, 5, 0, kPi), {{5, 0, 0}, {-5, 0, 0}});
  expectMeetings("overlap", kCircle, MvGeCircArc3d({}, V::kZAxis, V::kXAxis, 5, 1, 2), {});
  expectMeetings("same shape", kCircle, MvGeNurbCurve3d(kCircle), {});
}

TEST(CurveIntersection, ACurveMeetsItselfOnlyWhereItCrosses) {
  // With s = 1 - t, x is (s - t)(10st - 1) and y is 6st. Apart from the top at t = 0.5, x is zero
  // where st = 0.1, which two parameters satisfy, both at y = 0.6.
  const MvGeNurbCurve2d loop(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{-1, 0}, {3, 2}, {-3, 2}, {1, 0}});
  const MvGeCurveCurveInt2d crossing(loop, loop);
  ASSERT_EQ(crossing.numIntPoints(), 1);
  EXPECT_TRUE(crossing.intPoint(0).isEqualTo({0, 0.6}));

  const MvGeNurbCurve2d circle(MvGeCircArc2d({1, 2}, 3));
  // The point where a closed curve joins itself does not count as a crossing.
  EXPECT_EQ(MvGeCurveCurveInt2d(circle, circle).numIntPoints(), 0);
}

}  // namespace
