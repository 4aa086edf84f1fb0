/*
 * Takes bodies apart into regions, surfaces and curves and checks that the pieces lie where the
 * body lay. Pieces are judged by count, by total area or length, and by points they must contain,
 * since their order is mostly left open. Exploding a geometry of several faces uses it up, so
 * whatever is needed from it must be measured first. Exploding a database entity, converting to
 * regions that are refused and copying a subentity must leave the source whole.
 */
#include <algorithm>

#include "geometry/conversions.h"
#include "kernel/containment.h"
#include "kernel/primitives.h"
#include "modeler/placements.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/solid_checks.h"

namespace {

class Pieces : public Anywhere {};
INSTANTIATE_TEST_SUITE_P(, Pieces, everywhere());

double totalAreaOf(const MvDbEntityArray& pieces) {
  double area = 0;
  for (const MvDbEntityPtr& piece : pieces) area += areaOf(geometryOf(piece));
  return area;
}

// A region or surface is a sheet without an inside, so a point on it counts as boundary. The
// containment starts as outside, so a piece must be found to hold the point before it counts.
bool covers(const MvDbEntityArray& pieces, const MvGePoint3d& point) {
  return std::ranges::any_of(pieces, [&](const MvDbEntityPtr& piece) {
    point_containment containment = point_outside;
    api_point_in_body(toKernel(point), geometryOf(piece)->body(), containment);
    return containment == point_boundary;
  });
}

MvDbEntityArray exploded(const Geometry& geometry) {
  MvDbEntityArray pieces;
  EXPECT_TRUE(geometry->explode(pieces));
  // Curves have no body to validate, so only the pieces that are modeler entities are checked.
  for (const MvDbEntityPtr& piece : pieces) EXPECT_TRUE(!MvDbModelerEntity::cast(piece) || isValid(geometryOf(piece)));
  return pieces;
}

TEST_P(Pieces, ABoxGivesUpItsFacesAsRegions) {
  const Geometry box = here(newBox(2, 4, 6));
  ASSERT_TRUE(box->getAcisEntityOf({MvDb::kFaceSubentType, 1}));
  const MvDbEntityArray pieces = exploded(box);
  EXPECT_EQ(countOf<MvDbRegion>(pieces), 6);
  // 2 * (2 * 4 + 2 * 6 + 4 * 6) = 88. One point on each of the six sides then shows that no face
  // is missing or misplaced.
  EXPECT_TRUE(isClose(totalAreaOf(pieces), 88));
  for (const MvGePoint3d& point : {at(1, 1, 2), at(-1, 1, 2), at(0, 2, 2), at(0, -2, 2), at(0, 1, 3), at(0, 1, -3)})
    EXPECT_TRUE(covers(pieces, point));
  // The faces have moved out: the geometry is empty and its old ids lead nowhere.
  EXPECT_EQ(countsOf(box), Counts{});
  EXPECT_FALSE(box->getAcisEntityOf({MvDb::kFaceSubentType, 1}));
}

TEST_P(Pieces, CurvedFacesBecomeSurfaces) {
  const MvDbEntityArray can = exploded(here(newCylinder(2, 6)));
  EXPECT_EQ(std::pair(countOf<MvDbRegion>(can), countOf<MvDbSurface>(can)), std::pair(2, 1));
  // The side gives 2 * pi * 2 * 6 = 24 pi and the two caps 4 pi each.
  EXPECT_TRUE(isClose(totalAreaOf(can), 32 * kPi));
  EXPECT_TRUE(covers(can, at(0, 2, 1)) && covers(can, at(1, 0, 3)));

  const Geometry pipes = here(differenceOf(newCylinder(2, 8), rotated(newCylinder(1, 8), kHalfPi, {1, 0, 0})));
  // The area has to be taken before the explosion empties the body.
  const double area = areaOf(pipes);
  EXPECT_TRUE(isClose(totalAreaOf(exploded(pipes)), area));
}

TEST_P(Pieces, ABodyOfOneFaceKeepsIt) {
  // A solid with a single face gives a copy of its skin and stays a solid.
  const Geometry ball = here(newSphere(2, {1, 0, 0}));
  const MvDbEntityArray skin = exploded(ball);
  ASSERT_EQ(countOf<MvDbSurface>(skin), 1);
  EXPECT_TRUE(covers(skin, at(3, 0, 0)) && covers(skin, at(1, 0, -2)));
  EXPECT_TRUE(isSolidOfVolume(ball, 32 * kPi / 3));

  // A sheet with a single face breaks into its edges instead, here the two rims of the side of a
  // cylinder, and keeps the face.
  const Geometry can = newCylinder(2, 6), mantle = here(sheetOfFaces(can, {int(faceAt(can, {}).index())}));
  const MvDbEntityArray rims = exploded(mantle);
  EXPECT_EQ(countOf<MvDbCircle>(rims), 2);
  EXPECT_TRUE(passesThrough(rims, at(0, 2, 3)));
  EXPECT_EQ(countsOf(mantle).faces, 1);
}

TEST_P(Pieces, AWireGivesItsCurves) {
  Owned<BODY> wire;
  check_outcome(api_make_wire(std::vector<SPAposition>{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, wire.out()));
  const MvDbEntityArray lines = exploded(here(geometryOfBody(wire.get())));
  EXPECT_EQ(countOf<MvDbLine>(lines), 2);
  EXPECT_TRUE(passesThrough(lines, at(3, 2, 0)));
  MvDbEntityArray none;
  EXPECT_FALSE(emptyGeometry()->explode(none));
}

TEST_P(Pieces, ARestoredRegionIsClonedMovedAndExplodedInItsPlace) {
  const Geometry washer = here(regionOf({newRectangle(0, 0, 6, 4), newCircle(1, {2, 2, 0})}));
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  ASSERT_EQ(washer->writeSat(stream.get(), kSab700, true), Mvad::eOk);
  stream->rewind();
  const MvDbRegionPtr region = MvDbRegion::createObject();
  ASSERT_EQ(region->readGeometry(stream.get()), Mvad::eOk);
  MvGeMatrix3d own;
  // The transform must come back from the stream still separate from the geometry, or the rest
  // would not test that case.
  ASSERT_EQ(region->geometry()->getTransform(own), GetParam().keepsTransform);
  region->setColor(MvCmColor(9, 8, 7));

  const MvGeVector3d shift(1, 2, 3);
  const MvDbRegionPtr clone = MvDbRegion::cast(region->clone());
  // The clone moves before either is exploded, so a body shared between the two would show up in
  // the region's curves.
  ASSERT_EQ(clone->transformBy(MvGeMatrix3d::translation(shift)), Mvad::eOk);
  for (const auto& [entity, offset] : {std::pair(region, MvGeVector3d()), std::pair(clone, shift)}) {
    MvDbEntityArray curves;
    ASSERT_EQ(entity->explode(curves), Mvad::eOk);
    ASSERT_EQ(curves.size(), 5u);
    // Four sides of a 6 by 4 rectangle and one circle of radius 1: 2 * (6 + 4) + 2 pi.
    EXPECT_TRUE(isClose(totalLengthOf(curves), 20 + kTwoPi));
    EXPECT_TRUE(passesThrough(curves, at(6, 1, 0) + offset) && passesThrough(curves, at(2, 3, 0) + offset));
    EXPECT_EQ(curves[0]->color(), region->color());
  }
}

TEST_P(Pieces, ASolidEntityOutlivesItsExplosionAndItsClone) {
  const MvDb3dSolidPtr solid = entityOf<MvDb3dSolid>(here(newBox(2, 4, 6)));
  const MvDb3dSolidPtr clone = MvDb3dSolid::cast(solid->clone());
  // The corner (1, 2, 3) stays fixed and the opposite one goes from (-1, -2, -3) to (-3, -6, -9),
  // so the point checked below lies on the side x = -3.
  ASSERT_EQ(clone->transformBy(MvGeMatrix3d::scaling(2, at(1, 2, 3))), Mvad::eOk);
  MvDbEntityArray pieces;
  ASSERT_EQ(clone->explode(pieces), Mvad::eOk);
  EXPECT_TRUE(isClose(totalAreaOf(pieces), 4 * 88));
  EXPECT_TRUE(covers(pieces, at(-3, -5, -8)));
  // Unlike the geometry's own explode, that of the entity leaves its solid whole, at 8 times the
  // volume.
  EXPECT_TRUE(isSolidOfVolume(geometryOf(clone), 8 * 48));
  EXPECT_TRUE(isSolidOfVolume(geometryOf(solid), 48));
  EXPECT_TRUE(isAt(centroidOf(geometryOf(solid)), at(0, 0, 0)));
}

TEST_P(Pieces, CoplanarFacesLeaveAsRegionsAndCurvedOnesStay) {
  // The box spans z from 0 to 8 and cuts both balls in half, which leaves two separate domes on
  // flat discs in one plane.
  const Geometry domes =
      here(intersectionOf(unionOf(newSphere(1), newSphere(2, {5, 0, 0})), newBox(20, 20, 8, {0, 0, 4})));
  MvDbEntityArray regions;
  ASSERT_EQ(domes->convertToRegions(regions), Mvad::eOk);
  EXPECT_EQ(countOf<MvDbRegion>(regions), 2);
  // The discs have areas pi and 4 pi; the domes that stay behind have 2 pi and 8 pi.
  EXPECT_TRUE(isClose(totalAreaOf(regions), 5 * kPi));
  EXPECT_TRUE(covers(regions, at(6, 1, 0)));
  EXPECT_TRUE(isValid(domes) && isClose(areaOf(domes), 10 * kPi));
  // With no flat face left the call still succeeds and adds nothing to the array.
  EXPECT_EQ(domes->convertToRegions(regions), Mvad::eOk);
  EXPECT_EQ(regions.size(), 2u);
}

TEST_P(Pieces, FacesInSeveralPlanesLeaveTheBodyWhole) {
  // The planes of the two faces of the book have their roots on its spine.
  const Geometry book =
      unionOf(newPolygon({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), newPolygon({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}}));
  for (const Geometry& geometry : {here(newCylinder(2, 6)), here(book)}) {
    const std::string before = snapshotOf(geometry);
    MvDbEntityArray regions;
    EXPECT_EQ(geometry->convertToRegions(regions), Mvad::eNonCoplanarGeometry);
    // One region is handed out although the call is refused, and the body must still be unchanged.
    EXPECT_EQ(regions.size(), 1u);
    EXPECT_EQ(snapshotOf(geometry), before);
  }
  MvDbEntityArray none;
  EXPECT_EQ(emptyGeometry()->convertToRegions(none), Mvad::eModelingFailure);
}

TEST_P(Pieces, CopiesOfSubentitiesAreInPlaceAndLeaveTheBodyWhole) {
  const Geometry plain = newBox(2, 4, 6), box = here(plain);
  const MvDbSubentId edge = edgeAt(plain, {1, 2, 0});
  ASSERT_EQ(box->setSubentColor(edge, MvCmColor(1, 2, 3)), Mvad::eOk);
  // Taken after the edge gets its colour, so that only the copying can make a difference.
  const std::string before = snapshotOf(box);

  MvDbEntityPtr copy;
  EXPECT_EQ(box->copySubentity({MvDb::kBodySubentType, 1}, copy), Mvad::eInvalidInput);
  ASSERT_EQ(box->copySubentity(faceAt(plain, {0, 0, 3}), copy), Mvad::eOk);
  EXPECT_TRUE(MvDbRegion::cast(copy) && covers({copy}, at(0.5, 1, 3)) && isClose(totalAreaOf({copy}), 8));
  ASSERT_EQ(box->copySubentity(edge, copy), Mvad::eOk);
  EXPECT_TRUE(passesThrough({copy}, at(1, 2, 3)) && passesThrough({copy}, at(1, 2, -3)));
  EXPECT_EQ(copy->color(), MvCmColor(1, 2, 3));
  ASSERT_EQ(box->copySubentity(vertexAt(plain, {1, -2, 3}), copy), Mvad::eOk);
  EXPECT_TRUE(isAt(MvDbPoint::cast(copy)->position(), at(1, -2, 3)));
  // A box has six faces, so index 7 is out of range.
  EXPECT_EQ(box->copySubentity({MvDb::kFaceSubentType, 7}, copy), Mvad::eInvalidInput);
  EXPECT_EQ(snapshotOf(box), before);

  ASSERT_EQ(here(newTorus(3, 1))->copySubentity({MvDb::kFaceSubentType, 1}, copy), Mvad::eOk);
  EXPECT_TRUE(MvDbSurface::cast(copy) && covers({copy}, at(0, 3, 1)));
}

TEST_P(Pieces, OperandsThatOnlyTouchGiveTheCurvesOfContact) {
  const Geometry square = newPolygon({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}), can = newCylinder(2, 6);
  const Geometry tube = sheetOfFaces(can, {int(faceAt(can, {}).index())});
  tube->setDoubleSided(true);
  // The contacts are, in turn, a circle where a tube crosses a sheet, a line where a lying
  // cylinder rests on it, the shared stretch of two edges from z = 1 to 3, and the outline of a 1
  // by 2 base standing on a larger box.
  const struct {
    Geometry blank, tool;
    double length;
    MvGePoint3d point;
  } contacts[] = {
      {square, tube, 4 * kPi, at(0, 2, 0)},
      {square, moved(rotated(can, kHalfPi, {1, 0, 0}), {0, 0, 2}), 6, at(0, 3, 0)},
      {newBox({0, 0, 0}, {1, 1, 3}), newBox({1, 1, 1}, {2, 2, 9}), 2, at(1, 1, 3)},
      {newBox({0, 0, 0}, {4, 4, 4}), newBox({1, 1, 4}, {2, 3, 9}), 6, at(2, 2, 4)},
  };
  for (const auto& [blank, tool, length, point] : contacts) {
    MvDbEntityArray curves;
    EXPECT_EQ(
        here(blank)->booleanOper(BooleanOperation::kIntersect, here(tool).get(), &curves, nullptr, nullptr, false),
        Mvad::eOk);
    EXPECT_TRUE(isClose(totalLengthOf(curves), length));
    EXPECT_TRUE(passesThrough(curves, point)) << length;
  }
}

}  // namespace
