/*
 * Checks how spline curves and surfaces are built from knots, points and weights, then read back,
 * refined and edited. Most tests build a shape, evaluate it or read its data, and compare that
 * with values worked out by hand or with a fresh sample shape. Malformed data must raise a
 * numbered kernel error, which errorOf turns into a value to compare.
 */
#include <functional>

#include "shapes.h"

TEST(SplineData, IsRefusedWhenItMakesNoSpline) {
  // Setting knots[3] to 0 makes the start knot occur four times, one more than degree 2 allows at
  // an end. Setting it to 5 puts it above the 2 that follows.
  const std::pair<const char*, std::function<void(bs_curve_data&)>> faults[] = {
      {"degree 0", [](auto& d) { d.degree = 0; }},
      {"huge degree", [](auto& d) { d.degree = std::numeric_limits<int>::max(); }},
      {"no points", [](auto& d) { d.points.clear(); }},
      {"no knots", [](auto& d) { d.knots.clear(); }},
      {"knot missing", [](auto& d) { d.knots.pop_back(); }},
      {"knots out of order", [](auto& d) { d.knots[3] = 5; }},
      {"knots all equal", [](auto& d) { d.knots.assign(7, 1); }},
      {"end knot too often", [](auto& d) { d.knots[3] = 0; }},
      {"knot not a number", [](auto& d) { d.knots[3] = std::nan(""); }},
      {"point infinite",
       [](auto& d) {
         d.points[1] = {SPA_INFINITY, 0, 0};
       }},
      {"weight zero",
       [](auto& d) {
         d.weights = {1, 0, 1, 1};
       }},
      {"weight missing",
       [](auto& d) {
         d.weights = {1, 1, 1};
       }},
  };
  for (const auto& [name, spoil] : faults) {
    // Valid until spoiled: degree 2 and four points need 4 + 2 + 1 = 7 knots. It is built anew for
    // each fault, so that no fault can mask the next.
    bs_curve_data data{2, bs_open, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {}, {0, 0, 0, 1, 2, 2, 2}};
    spoil(data);
    EXPECT_EQ(errorOf([&] { bs3_curve_from_ctrlpts(data); }), GEOMETRY_BAD_SPLINE_DATA) << name;
  }
  bs_surface_data net = bs3_surface_to_array(wavySheet());
  // A point and its weight go together, so that both lists stay equally long and only the size of
  // the net is wrong.
  net.points.pop_back();
  net.weights.pop_back();
  EXPECT_EQ(errorOf([&] { bs3_surface_from_ctrlpts(net); }), GEOMETRY_BAD_SPLINE_DATA);
  EXPECT_EQ(errorOf([] { bs3_surface_ij_ctrlpt(wavySheet(), 0, 4); }), API_BAD_ARGUMENT);
}

TEST(SplineData, IsClampedWithoutChangingTheShape) {
  // A uniform quadratic starts and ends in the middle of its outer legs.
  const std::vector<SPAposition> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
  // With degree 2 the curve runs only from knots[2] = 2 to knots[4] = 4, so clamping repeats those
  // two values three times and drops the knots outside them.
  const std::vector<double> uniform{0, 1, 2, 3, 4, 5, 6};
  const bs_curve_data clamped = bs3_curve_to_array(bs3_curve_from_ctrlpts({2, bs_open, points, {}, uniform}));
  EXPECT_EQ(clamped.knots, (std::vector<double>{2, 2, 2, 3, 4, 4, 4}));
  EXPECT_TRUE(near(clamped.points.front(), {1, 1, 0}));
  EXPECT_TRUE(near(clamped.points.back(), {5, 1, 0}));

  bs_surface_data net{{2, bs_open, 4, uniform}, {1, bs_open, 2, {0, 0, 1, 1}}};
  // Points are listed with v running fastest, so (3, 1) is the last of the eight: the clamped end
  // (5, 1, 0) raised by 1.
  for (const SPAposition& p : points) net.points.insert(net.points.end(), {p, p + SPAvector(0, 0, 1)});
  const bs3_surface wall = bs3_surface_from_ctrlpts(net);
  EXPECT_EQ(bs3_surface_knots_u(wall), clamped.knots);
  EXPECT_TRUE(near(bs3_surface_ij_ctrlpt(wall, 3, 1).position, {5, 1, 1}));
}

TEST(SplineData, PeriodicCurveIsSmoothAcrossItsSeam) {
  const bs3_curve ring = periodicCubic();
  EXPECT_EQ(bs3_curve_period(ring), 6);
  EXPECT_TRUE(near(bs3_curve_eval(ring, 0).second, bs3_curve_eval(ring, 6).second));
  EXPECT_TRUE(near(bs3_curve_eval(ring, -1).position, bs3_curve_eval(ring, 5).position));
  EXPECT_EQ(bs3_curve_from_ctrlpts(bs3_curve_to_array(ring)), ring);
}

TEST(SplineData, JoinedCurvesBecomeOne) {
  // The knot 1 occurs twice, which for degree 1 would allow a gap, but the points on both sides of
  // it coincide. At 1.5 the weights 2 and 6 count equally often, so y = 6 * 4 / (2 + 6) = 3.
  const bs3_curve joined = bs3_curve_from_ctrlpts(
      {1, bs_open, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 4, 0}}, {1, 1, 2, 6}, {0, 0, 1, 1, 2, 2}});
  EXPECT_TRUE(near(bs3_curve_eval(joined, 1.5).position, {1, 3, 0}));
}

TEST(SplineCurve, InterpolatesPointsAndEndDerivatives) {
  const std::vector<SPAposition> points{{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, -2, 0}};
  const bs3_curve open = bs3_curve_interp(points, std::vector<double>{0, 1, 3, 4}, {0, 5, 0});
  EXPECT_TRUE(near(bs3_curve_eval(open, 3).position, points[2]));
  EXPECT_TRUE(near(bs3_curve_eval(open, 0).first, {0, 5, 0}));
  // The points do not end where they start, so closing the curve must add a stretch back to the
  // first. No parameters are given, hence the search for points[3] instead of an evaluation.
  const intcurve ring(bs3_curve_interp(points, {}, {}, {}, true));
  EXPECT_TRUE(ring.periodic());
  EXPECT_TRUE(ring.test_point(points[3], 1e-9));
}

TEST(SplineSurface, TakesKnotsUpToItsDegreeAndKeepsItsShape) {
  bs3_surface sheet = wavySheet();
  // The result is the number of knots really added: three copies fill 0.5 up to the degree, and a
  // fourth is refused with 0.
  EXPECT_EQ(bs3_surface_add_knot(0.5, 3, sheet, bs_u, 0), 3);
  EXPECT_EQ(bs3_surface_add_knot(0.5, 1, sheet, bs_u, 0), 0);
  // Within the tolerance this counts as the knot 1 that is already there, so only one of the two
  // copies still fits.
  EXPECT_EQ(bs3_surface_add_knot(1 + 1e-7, 2, sheet, bs_v, 1e-6), 1);
  EXPECT_EQ(bs3_surface_add_knot(9, 1, sheet, bs_v, 0), 0);
  EXPECT_EQ(bs3_surface_nspans_u(sheet), 3);
  EXPECT_TRUE(near(bs3_surface_eval(sheet, {0.7, 2}).position, bs3_surface_eval(wavySheet(), {0.7, 2}).position));

  // The last point tied to both full knots is on the surface.
  EXPECT_EQ(bs3_surface_ij_knu(sheet, 3, 2), 0.5);
  EXPECT_EQ(bs3_surface_ij_knv(sheet, 3, 2), 1);
  EXPECT_TRUE(near(bs3_surface_ij_ctrlpt(sheet, 3, 2).position, bs3_surface_eval(sheet, {0.5, 1}).position));
}

TEST(SplineSurface, EditLeavesItsCopiesAloneAndCanOpenTheSeam) {
  const bs3_surface tube = lumpyTube();
  bs3_surface edited = tube;
  // Only one end of the closed direction moves, so the seam opens, and the weight of 2 makes the
  // surface rational.
  bs3_surface_set_ctrlpt(edited, 0, 0, {9, 9, 9}, 2);
  EXPECT_TRUE(near(bs3_surface_eval(edited, {0, 0}).position, {9, 9, 9}));
  EXPECT_TRUE(bs3_surface_rational(edited));
  EXPECT_FALSE(bs3_surface_closed_u(edited));
  EXPECT_EQ(tube, lumpyTube());
  EXPECT_TRUE(bs3_surface_periodic_u(tube));
}
