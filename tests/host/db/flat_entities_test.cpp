/*
 * Tests flat entities by where their plane ends up: the normal of a quadrilateral, the plane of a
 * hatch after a transformation and the viewing direction of a section.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mv/db/hatch.h"
#include "mv/db/quadrilaterals.h"
#include "mv/db/section.h"
#include "mv/ge/arc.h"
#include "mv/ge/plane.h"

namespace {

TEST(DbQuadrilateral, FacesTheWayItsOutlineTurns) {
  MvGePlane plane;
  MvDb::Planarity planarity;
  // A solid lists its corners in zigzag order, so the outline goes 1, 2, 4, 3. Here that is (0,
  // 0), (0, 1), (1, 1), (1, 0), which turns clockwise seen from above, hence the downward normal.
  ASSERT_EQ(MvDbSolid({0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}).getPlane(plane, planarity), Mvad::eOk);
  EXPECT_EQ(plane.normal(), -MvGeVector3d::kZAxis);
  // One corner is raised by 1, so the four have no common plane.
  EXPECT_EQ(MvDbFace({0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}).getPlane(plane, planarity), Mvad::eNotApplicable);
}

TEST(DbHatch, CarriesItsLoopsIntoANewPlane) {
  MvDbHatch hatch;
  hatch.setElevation(3);
  MvGeCurve2dPtrArray loop;
  loop.push_back(std::make_unique<MvGeCircArc2d>(MvGePoint2d(5, 1), 2));
  const auto& service = mvrxService<MvDbHatchService>();
  EXPECT_EQ(service.appendHatchLoop(&hatch, MvDbHatch::kDefaultLoop, {}), Mvad::eInvalidInput);
  ASSERT_EQ(service.appendHatchLoop(&hatch, MvDbHatch::kDefaultLoop, std::move(loop)), Mvad::eOk);

  // A factor of -2 doubles the radius to 4 and also reflects through the origin. The rotation then
  // tilts the plane, so the loop can no longer be described in its old one.
  const MvGeMatrix3d matrix = MvGeMatrix3d::rotation(1, {1, 2, 3}, {4, 0, 0}) * MvGeMatrix3d::scaling(-2);
  ASSERT_EQ(hatch.transformBy(matrix), Mvad::eOk);
  MvDbExtents extents;
  ASSERT_EQ(hatch.getGeomExtents(extents), Mvad::eOk);
  const MvGePoint3d center = matrix * MvGePoint3d(5, 1, 3);
  const MvGeVector3d normal = (matrix * MvGeVector3d::kZAxis).normal();
  for (int axis = 0; axis < 3; ++axis) {
    // A circle of radius r reaches r * sqrt(1 - n * n) along an axis, where n is the unit normal's
    // component on it: nothing along the normal, the full radius across it.
    const double reach = 4 * std::sqrt(1 - normal[axis] * normal[axis]);
    EXPECT_NEAR(extents.minPoint()[axis], center[axis] - reach, 1e-9);
    EXPECT_NEAR(extents.maxPoint()[axis], center[axis] + reach, 1e-9);
  }
}

TEST(DbSection, LooksThroughItsFirstSegmentTowardsTheViewSide) {
  // The segment runs along x and the last point lies at y = -1, so the view goes towards negative
  // y. Its x and z do not matter.
  MvDbSection section({{0, 0, 0}, {4, 0, 0}}, MvGeVector3d::kZAxis, {3, -1, 2});
  EXPECT_EQ(section.viewingDirection(), -MvGeVector3d::kYAxis);
  section.transformBy(MvGeMatrix3d::mirroring(MvGePlane({}, MvGeVector3d::kYAxis)));
  EXPECT_EQ(section.viewingDirection(), MvGeVector3d::kYAxis);
}

}  // namespace
