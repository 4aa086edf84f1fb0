#include <gtest/gtest.h>

#include "kernel/local_operations.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/transform.h"
#include "support/kernel_bodies.h"
#include "support/stored_text.h"

namespace {

// About its middle and axis.
Body drum(double radius, double height, const SPAposition& middle, const SPAvector& axis) {
  const SPAvector across = normalise(axis * SPAvector(0.3, 0.5, 0.7));
  return made([&](BODY*& body) { return api_make_frustum(height, radius, radius, radius, body); },
              coordinate_transf(middle, across, normalise(axis) * across));
}

// Of radius 2 about the line x = z = -2, from y = low to y = high.
Body drumAlongY(double low, double high) {
  return made([&](BODY*& body) { return api_make_frustum(high - low, 2, 2, 2, body); },
              rotate_transf(SPA_PI / 2, {1, 0, 0}) * translate_transf({-2, (low + high) / 2, -2}));
}

// Of major radius 3 about the line through (-1, 2, 0) along x.
Body ring(double minor) {
  return made([&](BODY*& body) { return api_make_torus(3, minor, body); },
              rotate_transf(SPA_PI / 2, {0, 1, 0}) * translate_transf({-1, 2, 0}));
}

// Whether the edge's direction turns round somewhere along it, so that it runs back over itself.
bool doublesBack(const EDGE* edge) {
  const curve& path = edge->geometry()->equation();
  SPAvector before = path.eval_deriv(edge->curve_range().start_pt());
  for (int i = 1; i <= 4000; ++i) {
    const SPAvector after = path.eval_deriv(edge->curve_range().interpolate(i / 4000.0));
    if (after % before < 0) return true;
    before = after;
  }
  return false;
}

TEST(Resurfacing, FollowsAJunctionThatMovesFarWithoutDoublingBack) {
  // A drum passes through a slightly wider one that crosses it at right angles. Narrowing one end of the first moves
  // their junction far along the walls in places, and there the images of the old edge's points stall and run back.
  const SPAvector up(0, 0, 1), across(0, 1, 0);
  const double height = 12, wider = 3, narrower = 2.7, narrowed = 2.4;
  const SPAposition wideAxis(0.2, 0, 0);
  const Body body = combined(drum(narrower, height, {}, up), UNION, drum(wider, height, wideAxis, across));
  FACE* end = entities_of<FACE>(body.get()).front();
  ASSERT_NEAR(equation_of<cone>(end)->radius_at(0), narrower, 1e-12);
  ASSERT_TRUE(api_offset_faces({&end, 1}, narrowed - narrower, {-100, -100, -100}, {100, 100, 100}).ok());

  for (const EDGE* edge : entities_of<EDGE>(body.get())) EXPECT_FALSE(is_intcurve_edge(edge) && doublesBack(edge));
  EXPECT_EQ(faultOf(body.get()), "");
  // Either end may be the narrowed one: they are mirror images.
  const Body expected = combined(
      combined(drum(wider, height, wideAxis, across), UNION, drum(narrowed, height / 2, {0, 0, height / 4}, up)), UNION,
      drum(narrower, height / 2, {0, 0, -height / 4}, up));
  const double volume = volumeOf(expected.get());
  EXPECT_NEAR(volumeOf(body.get()), volume, 1e-9 * volume);

  ENTITY_LIST stored{body.get()};
  const Restored restored(savedAs(stored, kSat700));
  ASSERT_TRUE(restored.result.ok());
  auto* copy = static_cast<BODY*>(restored.entities[0]);
  EXPECT_EQ(faultOf(copy), "");
  EXPECT_NEAR(volumeOf(copy), volume, 1e-9 * volume);
}

// The drum's end at y = 1 cuts the ring's tube along a curve whose ends, on the drum's side, slide five times as far as
// the wall is thick, so that points guessed from the old curve settle on the other curve in which the end cuts the
// ring. The cavity is the drum less the ring, each offset by the wall.
TEST(Resurfacing, FollowsTheNewCurveOfAnEdgeWhoseEndsSlideFar) {
  const Body body = combined(drumAlongY(-3, 1), SUBTRACTION, ring(1.5));
  const double before = volumeOf(body.get());
  FACE* side = nullptr;
  for (FACE* face : entities_of<FACE>(body.get())) {
    if (equation_of<cone>(face)) side = face;
  }
  ASSERT_TRUE(side);
  ASSERT_TRUE(api_hollow_body(body.get(), {&side, 1}, -0.2, {-100, -100, -100}, {100, 100, 100}).ok());
  EXPECT_EQ(faultOf(body.get()), "");
  const Body cavity = combined(drumAlongY(-2.8, 0.8), SUBTRACTION, ring(1.7));
  EXPECT_NEAR(volumeOf(body.get()), before - volumeOf(cavity.get()), 1e-5 * before);
}

}  // namespace
