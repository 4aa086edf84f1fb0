/*
 * Checks laws, functions of a parameter, that are parsed from text, assembled by hand to make an
 * edge, or derived from a path as its default rail.
 */
#include "kernel/law.h"

#include "kernel/query.h"
#include "wires.h"

namespace {

TEST(Law, ParsesArithmeticAndNothingElse) {
  law_ptr parsed;
  for (const auto& [text, atFour] :
       {std::pair("( 1 - -0.500000) * x / 10.000000 * 2.000000", 1.2), {"8 - x - 1 + 2 * x", 11}}) {
    ASSERT_TRUE(succeeded(api_str_to_law(text, parsed))) << text;
    EXPECT_DOUBLE_EQ(parsed->eval(4), atFour);
  }
  for (const std::string text : {"", "1 +", "(x", "x x", "nan", "y"}) {
    EXPECT_EQ(api_str_to_law(text, parsed).error_number(), LAW_SYNTAX) << text;
  }
  // Deep nesting must end in a syntax error, not in an exhausted stack.
  EXPECT_EQ(api_str_to_law(std::string(100000, '('), parsed).error_number(), LAW_SYNTAX);
}

TEST(Law, AnEdgeFollowsATwistedFieldWithItsParameters) {
  const Body path = wireBody({polyline({{0, 0, 0}, {0, 0, 10}})});
  const curve_law_ptr along = make_curve_law(entities_of<EDGE>(path.get()).front());
  const law_ptr side =
      make_law<norm_law>(make_law<cross_law>(make_law<vector_law>(kY * 3), make_law<dcurve_law>(along)));
  EDGE* edge = nullptr;
  ASSERT_TRUE(succeeded(api_edge_law(
      make_law<plus_law>(along, make_law<twist_path_law>(side, along, make_law<identity_law>())), 2, 10, edge)));
  EXPECT_TRUE(same_point(edge->position_at(7), {cos(7), sin(7), 7}, 1e-5));
  // The edge is the helix (cos t, sin t, t). With radius 1 and a rise of 1 per radian, its radius
  // of curvature is (1 + 1) / 1 = 2.
  EXPECT_NEAR(edge_min_radius_curv(edge), 2, 1e-2);
  api_del_entity(edge);
}

TEST(Law, TheDefaultRailLagsBehindAHelixByItsTorsion) {
  const Body path =
      wireBody({splineThrough([](double t) { return SPAposition(4 * cos(t), 4 * sin(t), 3 * t); }, SPA_2PI, 96)});
  std::vector<law_ptr> rails;
  ASSERT_TRUE(succeeded(api_make_rails(path.get(), rails)));
  ASSERT_EQ(rails.size(), 1U);
  // One turn is 2 pi * 5 long and the torsion is 3 / 25, so the rail lags by 2 pi * 3 / 5.
  EXPECT_NEAR(rails[0]->evaluate(0) % rails[0]->evaluate(SPA_2PI), cos(SPA_2PI * 3 / 5), 1e-5);
}

}  // namespace
