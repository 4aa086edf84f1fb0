/*
 * Runs a test once for each placement and lets it be written as if the body lay at the origin. A
 * suite derives from the fixture and is instantiated with everywhere(); here() then places the
 * body, while at() and along() send the expected points and directions through the same matrix.
 * The curve helpers measure what comes out.
 */
#pragma once

// The ways in which a body comes to lie in the world, for tests that must hold in all of them.

#include <gtest/gtest.h>

#include <algorithm>

#include "mv/ge/plane.h"
#include "support/body_transform.h"
#include "support/curves.h"

struct Whereabouts {
  const char* name;
  MvGeMatrix3d toWorld;
  bool keepsTransform;  // as a body from a file may; otherwise its geometry has moved

  // Test output then shows the name instead of the bytes of the matrix.
  friend void PrintTo(const Whereabouts& whereabouts, std::ostream* out) { *out << whereabouts.name; }
};

inline auto everywhere() {
  // Mirrors in the plane x = 1, so x = 3 goes to -1. In the product below it acts before the tilt.
  const MvGeMatrix3d mirror = MvGeMatrix3d::mirroring(MvGePlane({1, 0, 0}, MvGeVector3d(1, 0, 0)));
  return testing::Values(Whereabouts{"AsMade", {}, false}, Whereabouts{"Moved", tiltedPlacement(), false},
                         Whereabouts{"WithTransform", tiltedPlacement(), true},
                         Whereabouts{"WithMirror", tiltedPlacement() * mirror, true});
}

class Anywhere : public testing::TestWithParam<Whereabouts> {
 protected:
  static Geometry here(const Geometry& geometry) {
    return (GetParam().keepsTransform ? withTransform : transformed)(geometry, GetParam().toWorld);
  }
  static MvDbEntityPtr here(const MvDbEntityPtr& entity) { return placed(entity, GetParam().toWorld); }
  static MvGePoint3d at(double x, double y, double z) { return GetParam().toWorld * MvGePoint3d(x, y, z); }
  static MvGeVector3d along(double x, double y, double z) { return GetParam().toWorld * MvGeVector3d(x, y, z); }
};

template <class Entity>
int countOf(const MvDbEntityArray& entities) {
  return static_cast<int>(std::ranges::count_if(entities, [](const auto& entity) { return !!Entity::cast(entity); }));
}

inline double totalLengthOf(const MvDbEntityArray& curves) {
  double total = 0;
  for (const MvDbEntityPtr& entity : curves) {
    double end = 0, length = 0;
    const MvDbCurvePtr curve = MvDbCurve::cast(entity);
    // The length is the distance along the curve at its end parameter. An entity that is no curve
    // fails the test and adds nothing.
    EXPECT_TRUE(curve && curve->getEndParam(end) == Mvad::eOk && curve->getDistAtParam(end, length) == Mvad::eOk);
    total += length;
  }
  return total;
}

inline bool passesThrough(const MvDbEntityArray& curves, const MvGePoint3d& point) {
  return std::ranges::any_of(curves, [&](const MvDbEntityPtr& entity) {
    MvGePoint3d nearest;
    const MvDbCurvePtr curve = MvDbCurve::cast(entity);
    // Entities that are no curves are passed over.
    return curve && curve->getClosestPointTo(point, nearest) == Mvad::eOk && nearest.distanceTo(point) < 1e-5;
  });
}
