/*
 * Checks that point, window, fence and polygon picks and ray tests find the right subentities
 * wherever the block lies. Tests give points and directions in the block's own coordinates and
 * send them through the fixture, while the expected ids are looked up once on the unplaced shape.
 * That works only as long as placing a body keeps the numbering of its faces, edges and vertices.
 * Faces pierced by a point pick are compared in order, those of the outline modes after sorting.
 */
#include <algorithm>
#include <cmath>

#include "modeler/placements.h"
#include "support/solid_checks.h"

namespace {

// A block from -4 to 4 by -3 to 3 by -1 to 1, with a hole of radius 1 along z.
class Picking : public Anywhere {
 protected:
  MvDbSubentIdArray select(SelectionMode mode, const MvGePoint3dArray& points, const MvGeVector3d& view,
                           const double* aperture = nullptr) const {
    MvDbSubentIdArray ids;
    // Success is demanded even where nothing is found, so an empty result means a request that was
    // answered, not one that failed.
    EXPECT_EQ(block->selectSubentities(mode, points, view, ids, aperture), Mvad::eOk);
    return ids;
  }
  MvDbSubentIdArray pick(const MvGePoint3d& point, const MvGeVector3d& view, double aperture = 0) const {
    return select(SelectionMode::kPoint, {point}, view, &aperture);
  }

  const Geometry plain = differenceOf(newBox(8, 6, 2), newCylinder(1, 4));
  const Geometry block = here(plain);
  const MvDbSubentId top = faceAt(plain, {0, 0, 1}), bottom = faceAt(plain, {0, 0, -1}), hole = faceAt(plain, {}),
                     east = faceAt(plain, {4, 0, 0}), west = faceAt(plain, {-4, 0, 0}),
                     north = faceAt(plain, {0, 3, 0});
};
INSTANTIATE_TEST_SUITE_P(, Picking, everywhere());

MvDbSubentIdArray sorted(MvDbSubentIdArray ids) {
  std::ranges::sort(ids, {}, [](const MvDbSubentId& id) { return std::pair(id.type(), id.index()); });
  return ids;
}

TEST_P(Picking, APointGivesTheFacesBehindItFarthestFirst) {
  // It does not matter where on the line of sight the point is.
  EXPECT_EQ(pick(at(900, 0.5, 0), along(3, 0, 0)), (MvDbSubentIdArray{east, hole, west}));
  // Looking down, the bottom at z = -1 is farther along the view than the top at z = 1.
  EXPECT_EQ(select(SelectionMode::kPoint, {at(2, 2, 0)}, along(0, 0, -1)), (MvDbSubentIdArray{bottom, top}));
  // The line runs through the hole, 0.5 from its wall, so an aperture of 0.1 reaches nothing.
  EXPECT_TRUE(pick(at(0.5, 0, 0), along(0, 0, 1), 0.1).empty());
  // Without a point all faces come back: six of the box and one of the hole.
  EXPECT_EQ(select(SelectionMode::kPoint, {}, along(0, 0, 1)).size(), 7u);
}

TEST_P(Picking, AnEdgeOrAVertexWithinTheApertureWins) {
  const auto expectPick = [&](const MvDbSubentIdArray& ids, const MvDbSubentId& first, const MvDbSubentIdArray& faces) {
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(sorted({ids.begin() + 1, ids.end()}), sorted(faces));
  };
  // At y = 0.95 the line falls through the hole and pierces no face. The rim at y = 1 is 0.05
  // away, and the faces after it are the two that meet there.
  expectPick(pick(at(0, 0.95, 0), along(0, 0, -1), 0.1), edgeAt(plain, {0, 0, 1}), {top, hole});
  // The line of sight enters through the top and leaves by this edge.
  expectPick(pick(at(4, 2, -1), along(1, 0, -1)), edgeAt(plain, {4, 0, -1}), {bottom, east});
  // The two edges are 0.03 away and the corner about 0.042, yet the corner wins.
  expectPick(pick(at(3.97, 2.97, 0), along(0, 0, -1), 0.1), vertexAt(plain, {4, 3, 1}), {top, east, north});
  EXPECT_EQ(pick(at(3.97, 2.97, 0), along(0, 0, -1), 0.01), (MvDbSubentIdArray{bottom, top}));
}

TEST_P(Picking, FencesAndPolygonsTakeTheFacesOfTheEdgesThatTheyCross) {
  const MvGeVector3d down = along(0, 0, -1);
  const auto fence = [&](const MvGePoint3dArray& points) {
    return sorted(select(SelectionMode::kFence, points, down));
  };
  // Only the track seen along the view counts, from x = 0 to x = 2, so the heights 5 and -7 play
  // no part.
  EXPECT_EQ(fence({at(0, 0, 5), at(2, 0, -7)}), sorted({top, bottom, hole}));
  // The repeated point makes a leg of no length, which must do no harm.
  EXPECT_EQ(fence({at(2, 2, 0), at(2, 2, 0), at(2, 0, 0), at(5, 0, 0)}), sorted({top, bottom, east}));

  // Only the side that closes the outline crosses the hole.
  const MvGePoint3dArray corners{at(-2, 0.5, 0), at(-2, 2, 0), at(2, 2, 0), at(2, 0.5, 0)};
  EXPECT_TRUE(fence(corners).empty());
  EXPECT_EQ(sorted(select(SelectionMode::kPolygon, corners, down)), sorted({top, bottom, hole}));

  // From the side, the rims of the hole are lines within the outline of the block.
  EXPECT_EQ(sorted(select(SelectionMode::kFence, {at(0, 0.5, 0), at(0, 0.5, 2)}, along(1, 0, 0))),
            sorted({top, hole, east, west}));
}

TEST_P(Picking, AWindowLiesLevelInTheWorld) {
  const auto window = [&](const MvGePoint3d& centre, double half, double rise = 0) {
    // The diagonal does not go through the placement: its corners share one world height unless a
    // rise is given.
    const MvGeVector3d diagonal(half, half, rise);
    return sorted(select(SelectionMode::kWindow, {centre - diagonal, centre + diagonal}, along(0, 0, -1)));
  };
  EXPECT_EQ(window(at(4, 1, 0), 0.5), sorted({top, bottom, east}));
  EXPECT_EQ(window(at(4, 3, 0), 0.5), sorted({top, bottom, east, north}));
  EXPECT_TRUE(window(at(4, 1, 0), 0.5, 0.1).empty());
  EXPECT_TRUE(window(at(0, 0, 0), 90).empty());
}

TEST_P(Picking, RequestsThatMakeNoSenseSelectNothing) {
  // As a fence, the first pair would cross the hole and the east side, so an empty result is due
  // to the request and not to a miss.
  const MvGePoint3dArray across{at(0, 0, 0), at(9, 0, 0)}, lost{{NAN, 0, 0}, {9, 9, 0}};
  const MvGeVector3d down = along(0, 0, -1);
  EXPECT_TRUE(select(SelectionMode::kPolygon, across, down).empty());
  EXPECT_TRUE(select(SelectionMode::kFence, {at(4, 0, 0)}, down).empty());
  EXPECT_TRUE(select(SelectionMode{5}, across, down).empty());
  for (const SelectionMode mode : {SelectionMode::kPoint, SelectionMode::kWindow, SelectionMode::kFence}) {
    EXPECT_TRUE(select(mode, across, {}).empty());
    EXPECT_TRUE(select(mode, lost, down).empty());
  }
  MvDbSubentIdArray ids;
  EXPECT_EQ(emptyGeometry()->selectSubentities(SelectionMode::kPoint, {}, down, ids, nullptr), Mvad::eModelingFailure);
}

TEST_P(Picking, ARayTellsWhatItMeetsFirstAndHowFarAway) {
  MvDbSubentIdArray ids;
  MvDoubleArray distances;
  // Calls add to the same two arrays, so the three that meet nothing must leave exactly four hits
  // in firing order.
  const auto fire = [&](const Geometry& target, const MvGePoint3d& start, const MvGeVector3d& direction,
                        double radius) {
    EXPECT_EQ(target->rayTest(start, direction, radius, ids, distances), Mvad::eOk);
  };
  // The direction is 4 long, but the distance is still 6 - 1 = 5.
  fire(block, at(2, 2, 6), along(0, 0, -4), 0);
  fire(block, at(0, 0, 0), along(0, 1, 0), 0.01);
  fire(block, at(4.05, 0, 3), along(0, 0, -1), 0.1);
  fire(block, at(4, 3, -4), along(0, 0, 1), 0.1);
  fire(block, at(2, 2, 6), along(0, 0, 1), 0.1);
  fire(block, at(2, 2, 6), {}, 0.1);
  fire(emptyGeometry(), {}, along(0, 0, 1), 0.1);
  ASSERT_EQ(ids, (MvDbSubentIdArray{top, hole, edgeAt(plain, {4, 0, 1}), vertexAt(plain, {4, 3, -1})}));
  const MvDoubleArray expected{5, 1, 2, 3};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(isClose(distances[i], expected[i]));
}

}  // namespace
