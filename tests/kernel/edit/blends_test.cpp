#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "kernel/blending.h"
#include "kernel/booleans.h"
#include "kernel/check.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/transform.h"
#include "support/kernel_bodies.h"
#include "support/stored_text.h"

namespace {

constexpr double kPi = SPA_PI;

// In place, so that the geometry is in the world.
Body placed(const std::function<outcome(BODY*&)>& make, const SPAtransf& placement = {}) {
  Body body = made(make, placement);
  check_outcome(api_change_body_trans(body.get()));
  return body;
}

Body box(const SPAposition& low, const SPAposition& high) {
  const SPAvector size = high - low;
  return placed([&](BODY*& body) { return api_make_cuboid(size.x(), size.y(), size.z(), body); },
                translate_transf((low - SPAposition()) + size / 2));
}

Body ball(double radius, const SPAtransf& placement) {
  return placed([&](BODY*& body) { return api_make_sphere(radius, body); }, placement);
}

double areaOf(ENTITY* entity) {
  double area = 0, accuracy = 0;
  check_outcome(api_ent_area(entity, 1e-9, area, accuracy));
  return area;
}

EDGE* edgeThrough(BODY* body, const SPAposition& point) {
  for (EDGE* edge : entities_of<EDGE>(body)) {
    if (get_edge_box(edge).contains(point, 1e-9)) return edge;
  }
  return nullptr;
}

FACE* leftFaceOf(const EDGE* edge) {
  const COEDGE* coedge = edge->coedge();
  return coedge->sense() == FORWARD ? coedge->face() : coedge->partner()->face();
}

// Sound, and of that volume, also once it has been stored and restored.
testing::AssertionResult isSolidOfVolume(BODY* body, double volume) {
  insanity_list insanities;
  check_outcome(api_check_entity(body, insanities));
  if (insanities.count(ERROR_TYPE) > 0) return testing::AssertionFailure() << insanities.found.front().text();
  if (!is_closed_solid_body(body)) return testing::AssertionFailure() << "the body is not closed";
  const Restored restored(savedAs({body}, kSat700));
  check_outcome(restored.result);
  auto* stored = static_cast<BODY*>(restored.entities.first());
  for (const double measured : {volumeOf(body), volumeOf(stored)}) {
    if (std::abs(measured - volume) > 1e-6 * volume) {
      return testing::AssertionFailure() << "the volume is " << measured << ", not " << volume;
    }
  }
  return testing::AssertionSuccess();
}

// The algorithm made this chamfer with a broken face when its ranges were given one way round, and soundly the other.
TEST(Blends, AChamferOfTheRimOfASphericalCap) {
  // The cap of a ball of radius 3 below z = -2, which meets its base at a sharp angle along a circle of radius rim.
  constexpr double kRadius = 3, kBase = -2, kHeight = kRadius + kBase;
  const double rim = std::sqrt(kRadius * kRadius - kBase * kBase);
  const double rimAngle = std::atan2(kBase, rim);
  for (const auto& [onBase, onBall] : {std::pair(0.2, 0.3), std::pair(0.3, 0.2)}) {
    SCOPED_TRACE(onBase);
    Body cap = combined(ball(kRadius, {}), SUBTRACTION, box({-5, -5, kBase}, {5, 5, 5}));
    EDGE* edge = edgeThrough(cap.get(), {rim, 0, kBase});
    ASSERT_TRUE(edge);
    const bool baseIsLeft = is_planar_face(leftFaceOf(edge));
    ASSERT_TRUE(api_chamfer_edges({edge}, baseIsLeft ? onBase : onBall, baseIsLeft ? onBall : onBase).ok());

    // The chamfer's range on the ball is a chord of the ball's section, and in between the body is a frustum of cone.
    const double footAngle = rimAngle - 2 * std::asin(onBall / (2 * kRadius));
    const double footRadius = kRadius * std::cos(footAngle), footHeight = kRadius * (1 + std::sin(footAngle));
    const double baseRadius = rim - onBase;
    const double frustum = kPi * (kHeight - footHeight) / 3 *
                           (baseRadius * baseRadius + baseRadius * footRadius + footRadius * footRadius);
    const double lowerCap = kPi * footHeight * footHeight * (3 * kRadius - footHeight) / 3;
    EXPECT_TRUE(isSolidOfVolume(cap.get(), lowerCap + frustum));
    for (FACE* face : entities_of<FACE>(cap.get())) {
      if (is_planar_face(face)) {
        EXPECT_NEAR(areaOf(face), kPi * baseRadius * baseRadius, 1e-6);
      }
    }
  }
}

// The fillet ends on a ball whose seam runs to a corner of the face there; that seam was trimmed wrongly, and one
// elsewhere is not.
TEST(Blends, AFilletThatEndsOnABallNearItsSeam) {
  // A ball of radius 3 about (0, 0, 1) with its poles along y; its half beyond y = 0 is cut down to a square prism.
  constexpr double kRadius = 3, kFillet = 0.25;
  const SPAtransf turned = rotate_transf(kPi / 2, {1, 0, 0}) * translate_transf({0, 0, 1});
  Body prism = combined(box({-5, -5, -5}, {5, 0, 5}), UNION, box({-2, 0, -1}, {2, 5, 3}));
  Body body = combined(ball(kRadius, turned), INTERSECTION, std::move(prism));
  const double before = volumeOf(body.get());
  EDGE* edge = edgeThrough(body.get(), {2, 0.5, -1});
  ASSERT_TRUE(edge);
  ASSERT_TRUE(api_blend_edges({edge}, kFillet).ok());

  // The fillet takes a corner of the prism's section, out from y = 0 to the ball.
  constexpr int kSteps = 400;
  const double step = kFillet / kSteps;
  double taken = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double x = 2 - kFillet + (i + 0.5) * step, z = -1 + (j + 0.5) * step;
      if (std::hypot(x - (2 - kFillet), z - (-1 + kFillet)) < kFillet) continue;
      taken += std::sqrt(kRadius * kRadius - x * x - (z - 1) * (z - 1)) * step * step;
    }
  }
  EXPECT_TRUE(isSolidOfVolume(body.get(), before - taken));
}

}  // namespace
