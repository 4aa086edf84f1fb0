#include "geometry/doubling_back.h"

#include <gtest/gtest.h>

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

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
  const std::vector<gp_XYZ> points = advancingPoints(*zigzag, 7);
  ASSERT_EQ(points.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_LT((points[i] - gp_XYZ(0.5 * i, 0, 0)).Modulus(), 1e-12) << i;

  // It goes out to 8/7 and comes back to 1/2.
  EXPECT_TRUE(advancingPoints(*bezier({{0, 0, 0}, {2, 0, 0}, {0.5, 0, 0}}), 7).empty());

  const Handle(Geom_BSplineCurve) arch = bezier({{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}});
  EXPECT_FALSE(doublesBack(*arch));
  const std::vector<gp_XYZ> even = advancingPoints(*arch, 9);
  ASSERT_EQ(even.size(), 9u);
  EXPECT_TRUE(even.front().IsEqual(gp_XYZ(0, 0, 0), 1e-12) && even.back().IsEqual(gp_XYZ(1, 0, 1), 1e-12));
  for (size_t i = 2; i < even.size(); ++i) {
    EXPECT_NEAR((even[i] - even[i - 1]).Modulus(), (even[1] - even[0]).Modulus(), 1e-2 * (even[1] - even[0]).Modulus());
  }
}

}  // namespace
