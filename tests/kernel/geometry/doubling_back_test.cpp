#include "geometry/doubling_back.h"

#include <gtest/gtest.h>

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include "geometry/occt_geometry.h"

using namespace kernel;

namespace {

// One Bezier span.
Handle(Geom_BSplineCurve) bezier(const std::vector<gp_Pnt>& poles) {
  const int count = static_cast<int>(poles.size());
  TColgp_Array1OfPnt points(1, count);
  for (int i = 1; i <= count; ++i) points(i) = poles[i - 1];
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities.Init(count);
  return new Geom_BSplineCurve(points, knots, multiplicities, count - 1);
}

TEST(DoublingBack, ThePointsThatAdvanceLeaveOutWhatIsRunOverAgain) {
  // Along the x axis from 0 to 1.6, back to 1.4 and on to 3.
  const Handle(Geom_BSplineCurve) zigzag = bezier({{0, 0, 0}, {11.0 / 3, 0, 0}, {-2.0 / 3, 0, 0}, {3, 0, 0}});
  EXPECT_TRUE(doublesBack(*zigzag));
  const std::optional<Polyline> ahead = advancingLine(*zigzag);
  ASSERT_TRUE(ahead);
  for (int i = 0; i <= 6; ++i) EXPECT_LT(distance_to_point(ahead->at(i / 6.0), {0.5 * i, 0, 0}), 1e-12) << i;

  // It goes out to 8/7 and comes back to 1/2.
  EXPECT_FALSE(advancingLine(*bezier({{0, 0, 0}, {2, 0, 0}, {0.5, 0, 0}})));

  // A curve that only advances is kept whole: its ends, and points on it that are evenly spaced.
  const Handle(Geom_BSplineCurve) arch = bezier({{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}});
  EXPECT_FALSE(doublesBack(*arch));
  const std::optional<Polyline> whole = advancingLine(*arch);
  ASSERT_TRUE(whole);
  EXPECT_LT(distance_to_point(whole->at(0), {0, 0, 0}), 1e-12);
  EXPECT_LT(distance_to_point(whole->at(1), {1, 0, 1}), 1e-12);
  const double step = distance_to_point(whole->at(0), whole->at(0.125));
  for (int i = 2; i <= 8; ++i) {
    EXPECT_NEAR(distance_to_point(whole->at((i - 1) / 8.0), whole->at(i / 8.0)), step, 1e-2 * step);
  }
}

}  // namespace
