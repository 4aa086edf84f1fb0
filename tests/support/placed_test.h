#pragma once

#include <gtest/gtest.h>

#include "support/curves.h"
#include "support/solid_checks.h"

// A test that is drawn about the origin and run there, tilted, and upside down far away.
class PlacedTest : public testing::TestWithParam<int> {
 protected:
  static MvGeMatrix3d placement() {
    if (GetParam() < 2) return GetParam() == 0 ? MvGeMatrix3d() : tiltedPlacement();
    return MvGeMatrix3d::translation({2e4, -3e4, 1e4}) * MvGeMatrix3d::rotation(2.5, {3, -1, 1});
  }

  static MvGePoint3d at(double x, double y, double z) { return placement() * MvGePoint3d(x, y, z); }
  static MvGeVector3d along(double x, double y, double z) { return placement() * MvGeVector3d(x, y, z); }
  // A moved copy.
  static MvDbEntityPtr put(const MvDbEntityPtr& entity) {
    return placed(MvDbEntity::cast(entity->clone()), placement());
  }

  // The result, back about the origin.
  Geometry unplaced() const { return transformed(result, placement().inverse()); }

  Geometry result = emptyGeometry();
};

#define INSTANTIATE_PLACED(Suite) INSTANTIATE_TEST_SUITE_P(Placed, Suite, testing::Values(0, 1, 2))
