#include <gtest/gtest.h>

#include "kernel/booleans.h"
#include "kernel/check.h"
#include "kernel/local_operations.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/transform.h"

namespace {

using Body = std::unique_ptr<BODY, decltype([](BODY* body) { api_del_entity(body); })>;

template <class Make>
Body made(Make make, const SPAtransf& place = {}) {
  BODY* body = nullptr;
  check_outcome(make(body));
  check_outcome(api_transform_entity(body, place));
  return Body(body);
}

Body combined(Body blank, BOOL_TYPE operation, Body tool) {
  check_outcome(api_boolean(tool.release(), blank.get(), operation));
  return blank;
}

double volumeOf(const Body& body) {
  mass_props props;
  check_outcome(api_body_mass_props(body.get(), props));
  return props.get_volume();
}

bool isSound(const Body& body) {
  insanity_list insanities;
  return api_check_entity(body.get(), insanities).ok() && insanities.found.empty();
}

// Of radius 2 about the line x = z = -2, from y = low to y = high.
Body drum(double low, double high) {
  return made([&](BODY*& body) { return api_make_frustum(high - low, 2, 2, 2, body); },
              rotate_transf(SPA_PI / 2, {1, 0, 0}) * translate_transf({-2, (low + high) / 2, -2}));
}

// Of major radius 3 about the line through (-1, 2, 0) along x.
Body ring(double minor) {
  return made([&](BODY*& body) { return api_make_torus(3, minor, body); },
              rotate_transf(SPA_PI / 2, {0, 1, 0}) * translate_transf({-1, 2, 0}));
}

// The drum's end at y = 1 cuts the ring's tube along a curve whose ends, on the drum's side, slide five times as far as
// the wall is thick, so that points guessed from the old curve settle on the other curve in which the end cuts the
// ring. The cavity is the drum less the ring, each offset by the wall.
TEST(Resurface, AnEdgeWhoseEndsSlideFarFollowsTheNewCurve) {
  const Body body = combined(drum(-3, 1), SUBTRACTION, ring(1.5));
  const double before = volumeOf(body);
  FACE* side = nullptr;
  for (FACE* face : entities_of<FACE>(body.get())) {
    if (equation_of<cone>(face)) side = face;
  }
  ASSERT_TRUE(side);
  ASSERT_TRUE(api_hollow_body(body.get(), {&side, 1}, -0.2, {-100, -100, -100}, {100, 100, 100}).ok());
  EXPECT_TRUE(isSound(body));
  EXPECT_NEAR(volumeOf(body), before - volumeOf(combined(drum(-2.8, 0.8), SUBTRACTION, ring(1.7))), 1e-5 * before);
}

}  // namespace
