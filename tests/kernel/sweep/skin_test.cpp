/*
 * Skins sections into sheets and solids and checks the outcome by its faces, its area or volume,
 * its normals, or points it must pass through. The fixture places the sections with place(), the
 * api fills result, and expect checks that body and takes it over. Points and normals are mapped
 * by the same place(), so the tests can state their figures in simple coordinates. Each test runs
 * for both values of the bool parameter.
 */
#include "kernel/skin.h"

#include "kernel/query.h"
#include "wires.h"

namespace {

constexpr double kPi = SPA_PI;

// Exact for a straight-walled body between two parallel ends of similar shape. With areas of 16 pi
// and 4 pi and a height of 5 it gives 5 * 28 pi / 3.
double frustum(double bottomArea, double topArea, double height) {
  return height * (bottomArea + topArea + std::sqrt(bottomArea * topArea)) / 3;
}

class Skin : public PlacedTest {
 protected:
  // A body that no call to expect took over is still in result and is handed to a Body here.
  ~Skin() override { Body owned(result); }

  // Makes one body for each entry. The returned pointers do not own anything: kept_ does, so they
  // stay usable until the fixture is destroyed.
  std::vector<BODY*> bodies(const std::vector<Curves>& wires) {
    std::vector<BODY*> made;
    for (const Curves& wire : wires) made.push_back(kept_.emplace_back(placed({wire})).get());
    return made;
  }

  BODY* point(const SPAposition& at) { return kept_.emplace_back(pointBody(at * place())).get(); }

  // Takes over the result.
  BODY* expect(const outcome& made, const std::string& faces, double measure = 0) {
    EXPECT_TRUE(succeeded(made));
    check_outcome(made);
    // Emptying result here keeps the destructor and the next api call from meeting a body that
    // kept_ already owns.
    BODY* body = kept_.emplace_back(std::exchange(result, nullptr)).get();
    EXPECT_TRUE(isValid(body));
    EXPECT_EQ(facesOf(body), faces);
    // The default of 0 means that the measure is not checked. Otherwise it is a volume for a
    // closed solid and an area for a sheet, compared to one part in a million.
    if (measure > 0) {
      EXPECT_NEAR(is_closed_solid_body(body) ? volumeOf(body) : areaOf(body), measure, 1e-6 * measure);
    }
    return body;
  }

  static void expectThrough(const BODY* body, const std::vector<Curves>& wires) {
    for (const Curves& wire : wires) {
      for (const auto& [equation, range] : wire) {
        // Eight samples, from 0.03 to 0.94 of each range, stay clear of the ends.
        for (double t = 0.03; t < 1; t += 0.13) {
          EXPECT_LT(distanceToSurfaces(body, equation->eval_position(range.interpolate(t)) * place()), 1e-6) << t;
        }
      }
    }
  }

  static SPAvector normalAt(const BODY* body, const SPAposition& point) {
    // The projection yields a bool, so max picks the first spline face, or simply the first face
    // if there is none. The normal is that of the surface, without regard to the face's sense.
    const FACE* face = std::ranges::max(entities_of<FACE>(body), {}, is_spline_face);
    return face->geometry()->equation().point_normal(point * place()) * place().inverse();
  }

  BODY* result = nullptr;
  skin_options options;

 private:
  std::vector<Body> kept_;
};

INSTANTIATE_TEST_SUITE_P(, Skin, testing::Bool());

TEST_P(Skin, StraightWallsAreAnalytic) {
  expect(api_skin_wires(bodies({circle(4), circle(2, 5), circle(2, 8)}), RULED, result, options), "2p 2c",
         frustum(16 * kPi, 4 * kPi, 5) + 12 * kPi);
  expect(api_skin_wires(bodies({rectangle(2, 2, 6), rectangle(4, 4)}), result, options), "6p", frustum(4, 16, 6));
  expect(api_skin_wires(std::vector{bodies({circle(3)})[0], point({0, 0, 4})}, result, options), "1p 1c", 12 * kPi);
  // Two pyramids share a base of area 4 and have heights of 3 and 6, which makes 4 * 9 / 3 = 12.
  // Moving an apex sideways does not change that.
  expect(api_skin_wires(std::vector{point({1, 0, -3}), bodies({rectangle(2, 2)})[0], point({0, 0, 6})}, RULED, result,
                        options),
         "8p", 12);
  // The two lines run in opposite directions, so one has to be turned round to give the 4 by 3
  // rectangle; otherwise the sheet would cross itself.
  expect(api_skin_wires(bodies({polyline({{0, 0, 0}, {4, 0, 0}}), polyline({{4, 0, 3}, {0, 0, 3}})}), result, options),
         "1p", 12);
  options.set_solid(false);
  expect(api_skin_wires(bodies({circle(3), circle(1)}), result, options), "1p", 8 * kPi);
  options.set_simplify(false);
  expect(api_skin_wires(bodies({circle(3), circle(3, 2)}), result, options), "1s", 12 * kPi);
}

TEST_P(Skin, SmoothSkinsPassThroughUnlikeSections) {
  const std::vector<Curves> sections = {oval(5, 3), blob() * translate_transf({1, 0, 6}), rectangle(6, 4, 12),
                                        polygon({{-2, -2, 18}, {3, 0, 18}, {-2, 2, 18}})};
  ASSERT_TRUE(succeeded(api_skin_wires(bodies(sections), result, options)));
  EXPECT_TRUE(isValid(result));
  EXPECT_TRUE(is_closed_solid_body(result));
  // Only the inner sections are sampled, since points on an end section also lie in the plane of
  // its cap and would pass whatever the walls did.
  expectThrough(result, {sections[1], sections[2]});
}

TEST_P(Skin, SectionsAreAlignedAndUntwistedOnRequest) {
  // Pairing each side of the square with the quarter circle over it, the mixed area is 32 sqrt(2) / pi.
  const Curves turnedCircle = arc({}, -kZ, SPAvector(cos(1), sin(1), 0) * 2, 2 * kPi);
  // At a height of 3 the volume is the sum of the two areas and the mixed area, because each of
  // the three enters the integral with a factor of a third.
  expect(api_skin_wires(bodies({turnedCircle, rectangle(4, 4, 3)}), result, options), "2p 4s",
         4 * kPi + 16 + 32 * std::sqrt(2) / kPi);

  const std::vector<BODY*> quarterTurn = bodies({rectangle(2, 2), rectangle(2, 2, 3) * rotate_transf(kPi / 2, kZ)});
  expect(api_skin_wires(quarterTurn, result, options), "6p", 12);
  options.set_no_twist(false);
  // With the twist kept, each corner runs straight to the place a quarter turn on. The area is
  // then 4 ((1 - t)^2 + t^2), which shrinks to 2 halfway up and gives a volume of 8, not 12.
  expect(api_skin_wires(quarterTurn, result, options), "2p 4s", 8);
  options.set_align(false);
  EXPECT_FALSE(api_skin_wires(bodies({circle(2, 3), turnedCircle}), result, options).ok());
}

TEST_P(Skin, ArcLengthPairsPointsByLength) {
  // The same straight stretch at another pace: a ruling from the middle of the arc ends at its middle only by length.
  const Curves uneven = splineThrough([](double t) { return SPAposition(2 - t - 3 * t * t, 0, 4); }, 1, 1);
  const std::vector<BODY*> sections = bodies({arc({}, kZ, kX * 2, kPi), uneven});
  // This is halfway between the arc's middle (0, 2, 0) and the line's middle (0, 0, 4). Paired by
  // parameter, the ruling would end at x = 2 - 0.5 - 0.75 = 0.75 and miss the point.
  const SPAposition onMiddleRuling = SPAposition(0, 1, 2) * place();
  EXPECT_GT(distanceToSurfaces(expect(api_skin_wires(sections, result, options), "1s"), onMiddleRuling), 1e-3);
  options.set_arc_length(true);
  EXPECT_LT(distanceToSurfaces(expect(api_skin_wires(sections, result, options), "1s"), onMiddleRuling), 1e-6);
}

// Moves a section 8 out along x and then turns it about the y axis, so that different angles set
// sections round a ring of radius 8.
Curves roundY(const Curves& section, double angle) {
  return section * translate_transf(kX * 8) * rotate_transf(angle, kY);
}

TEST_P(Skin, AClosedSkinHasNoKink) {
  options.set_closed(SKIN_PERIODIC);
  const std::vector<BODY*> sections =
      bodies({roundY(circle(1), 0), roundY(circle(2), 1.5), roundY(circle(1), 3), roundY(circle(2), 4.5)});
  BODY* ring = expect(api_skin_wires(sections, result, options), "1s");
  EXPECT_TRUE(is_closed_solid_body(ring));
  // The first section lies in the plane z = 0, and (8.6, 0.8) is on its circle because 0.6^2 +
  // 0.8^2 = 1. Comparing normals just to either side of that plane tests the place where the skin
  // closes.
  EXPECT_TRUE(same_vector(normalAt(ring, {8.6, 0.8, 1e-4}), normalAt(ring, {8.6, 0.8, -1e-4}), 1e-3));

  const std::vector<BODY*> even = bodies({roundY(circle(1), 0), roundY(circle(1), 2), roundY(circle(1), 4)});
  const std::vector<Curves> rim = {arc({}, -kY, kZ * 9, 2 * kPi)};
  expectThrough(expect(api_skin_wires(even, bodies(rim), result, options), "1s"), rim);
  // With the path through the centres, the skin is a true torus of volume 2 pi^2 * 8 * 1^2. The
  // rim above runs at radius 9, along the outside of the tube.
  expect(api_skin_wires(even, bodies({arc({}, -kY, kZ * 8, 2 * kPi)})[0], result, options), "1t", 16 * kPi * kPi);
}

TEST_P(Skin, BendsWithAPath) {
  // The two ends lie in one plane, and the path runs on beyond them, against their order.
  BODY* path = bodies({arc({}, kY, SPAvector(8, 0, 0) * rotate_transf(-0.5, kY), kPi + 1)})[0];
  expect(api_skin_wires(bodies({roundY(circle(1), kPi), roundY(circle(1), 0)}), path, result, options), "2p 1t",
         8 * kPi * kPi);
  // The squares are 2 radians apart on a radius of 8, so the path between them is 16 long. Their
  // centres lie on the path, so bending leaves the volume at that of the straight frustum.
  expect(api_skin_wires(bodies({roundY(rectangle(1, 1), 0), roundY(rectangle(2, 2), 2)}), path, result, options),
         "2p 4s", frustum(1, 4, 16));
}

TEST_P(Skin, LeavesItsEndsAsAsked) {
  const std::vector<BODY*> sections = bodies({circle(4), circle(2, 6)});
  // The size of the normal's z component: 0 where the wall stands upright on its section, and the
  // cosine of the angle where it leaves the section's plane at a slant.
  const auto lean = [&](const BODY* body, const SPAposition& at) { return std::abs(normalAt(body, at).z()); };
  const BODY* first = expect(api_skin_wires(sections, FIRST_NORMAL, result, options), "2p 1s");
  EXPECT_NEAR(lean(first, {0, 4, 0}), 0, 1e-5);
  EXPECT_GT(lean(first, {0, 2, 6}), 0.1);
  const BODY* all =
      expect(api_skin_wires(bodies({circle(4), circle(3, 3), circle(1, 6)}), ALL_NORMAL, result, options), "2p 1s");
  EXPECT_NEAR(lean(all, {0, 3, 3}) + lean(all, {0, 1, 6}), 0, 1e-5);

  BODY* barrel = expect(api_skin_wires(sections, 1.0, 0.5, 0, 0, result, options), "2p 1s");
  EXPECT_NEAR(lean(barrel, {0, 4, 0}), std::cos(1.0), 1e-5);
  EXPECT_NEAR(lean(barrel, {0, 2, 6}), std::cos(0.5), 1e-5);
  EXPECT_GT(volumeOf(barrel), frustum(16 * kPi, 4 * kPi, 6));

  // Take-off vectors of (3, 4) on a height of 4: the square grows by 3 t (1 - t) on each side, corners and all.
  const double angle = std::atan2(4, 3);
  // The side is 2 + 6 t (1 - t) and the area 4 + 24 t (1 - t) + 36 t^2 (1 - t)^2. The integrals of
  // the last two products are 1 / 6 and 1 / 30, and the leading 4 is the height.
  expect(api_skin_wires(bodies({rectangle(2, 2), rectangle(2, 2, 4)}), angle, angle, 5, 5, result, options), "2p 4s",
         4 * (4 + 24.0 / 6 + 36.0 / 30));
}

// From a point at z = 0 to the one above it at z = 10, bulging away from the z axis.
Curves bulge(double x, double y, double amount) {
  const auto point = [=](double t) {
    return SPAposition(0, 0, 10 * t) + SPAvector(x, y, 0) * (1 + amount * sin(kPi * t));
  };
  return splineThrough(point, 1, 5);
}

TEST_P(Skin, PassesThroughItsGuides) {
  const std::vector<BODY*> rounds = bodies({circle(3), circle(3, 10)}),
                           squares = bodies({rectangle(4, 4), rectangle(4, 4, 10)});
  std::vector<Curves> guides;
  // Each round adds a guide and checks all of them again, so a new guide must not pull the skin
  // off the earlier ones. The angles are not in order round the circle.
  for (double angle : {1.0, 4.0, 2.2, 5.5}) {
    guides.push_back(bulge(3 * cos(angle), 3 * sin(angle), angle / 12));
    expectThrough(expect(api_skin_wires(rounds, bodies(guides), result, options), "2p 1s"), guides);
  }
  // The third guide runs straight down the corner edge at (2, -2) and overruns both sections, from
  // z = 12 to z = -3.
  guides = {bulge(2, 2, 0.5), bulge(-2, 0.5, 0.3), polyline({{2, -2, 12}, {2, -2, -3}})};
  expectThrough(expect(api_skin_wires(squares, bodies(guides), result, options), "3p 3s"), {guides[0], guides[1]});

  guides = {polyline({{3, 0, 0}, {2, 2, 10}}), polyline({{0, -3, 0}, {2, -2, 10}})};
  expectThrough(expect(api_skin_wires(std::vector{rounds[0], squares[1]}, bodies(guides), result, options), "2p 4s"),
                guides);

  // This guide starts at (1, 0, 0), well inside the circle of radius 3, so it does not touch the
  // section.
  EXPECT_EQ(api_skin_wires(rounds, bodies({bulge(1, 0, 1)}), result, options).error_number(),
            SKIN_GUIDE_MISSES_SECTION);
  // A virtual guide takes the sections along whole, so the volume is that of the straight bar.
  options.set_virtualGuides(true);
  // Each level is the same 4 by 4 square moved sideways, so the volume stays 16 * 10 = 160.
  const BODY* bowed = expect(api_skin_wires(squares, bodies({bulge(1, 0, 1)}), result, options), "4p 2s", 160);
  expectThrough(bowed, {bulge(1, 0, 1) * translate_transf(kX)});
}

TEST_P(Skin, ACornerWithoutANormalMustBeAllowed) {
  const std::vector<BODY*> sections = bodies({polyline({{0, 0, 0}, {4, 0, 0}}), polyline({{-2, 0, 0}, {4, 1, 3}})});
  // The lines start at (0, 0, 0) and (-2, 0, 0), so the ruling between those points runs along x,
  // just as the first line does. Two parallel directions give no normal at that corner.
  EXPECT_EQ(api_skin_wires(sections, result, options).error_number(), SKIN_SAME_UV);
  options.set_allow_same_uv(true);
  expect(api_skin_wires(sections, result, options), "1p");
}

TEST_P(Skin, RefusesWhatGivesNoSolid) {
  const auto errorOf = [&](const std::vector<BODY*>& sections) {
    return api_skin_wires(sections, result, options).error_number();
  };
  EXPECT_EQ(errorOf(bodies({circle(1)})), SKIN_BAD_SECTIONS);
  EXPECT_EQ(errorOf(bodies({circle(1), circle(1)})), SKIN_BAD_SECTIONS);
  // Circles in one plane enclose no volume. The same kind of pair is accepted as a flat ring once
  // set_solid(false) is given.
  EXPECT_EQ(errorOf(bodies({circle(1), circle(2)})), SKIN_BAD_SECTIONS);
  EXPECT_EQ(errorOf(bodies({circle(1), arc({0, 0, 3}, kZ, kX, 2)})), SKIN_BAD_SECTIONS);
  EXPECT_EQ(errorOf({point({0, 0, 0}), point({0, 0, 1})}), SKIN_BAD_SECTIONS);
  // The tilted circle is centred at z = 1 but reaches down to 1 - 3 / sqrt(2), about -1.12, and so
  // cuts through the plane of the first one.
  EXPECT_EQ(errorOf(bodies({circle(3), arc({0, 0, 1}, SPAvector(1, 0, 1), kY * 3, 2 * kPi)})), SWEEP_SELF_INTERSECTS);
  EXPECT_EQ(errorOf({bodies({circle(1)})[0], nullptr}), API_BAD_ARGUMENT);
  // None of the refused calls may leave a body behind.
  EXPECT_EQ(result, nullptr);
}

}  // namespace
