/*
 * Sections solids by planes, slices solids and sheets in two, and builds cutting sheets, then
 * compares the results with areas and volumes that can be worked out by hand. Bodies without a
 * handy formula are read or copied at six digits and compared with an exact twin. A section hands
 * back a region or loose curves, whereas a slice changes the body it is called on and gives the
 * other part through an argument. Volumes and areas of the whole must therefore be measured before
 * slicing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/entity_edits.h"
#include "mv/db/color.h"
#include "mv/ge/constants.h"
#include "mv/ge/plane.h"
#include "operations/slices.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

const MvGeVector3d kUp(0, 0, 1), kRight(1, 0, 0);

// The wall has the area (9 - 4) * pi = 5 * pi. The inner cylinder is longer than the outer one, so
// it sticks out at both ends and no faces coincide there.
Geometry tube() { return differenceOf(newCylinder(3, 8), newCylinder(2, 9)); }

// The side of a cylinder, open at both ends.
Geometry mantle(double radius, double height) { return sheetOfFaces(newCylinder(radius, height), {1}); }

// A tread at z = 0 with a riser above it and one below, each of area 2.
Geometry stepProfile() {
  // The second box, given by two corners, removes the quarter with x > 0 and z > 0. That leaves
  // faces at x = 0, z = 0 and x = 1, each 2 wide and 1 deep.
  const Geometry step = differenceOf(newBox(2, 2, 2), newBox({0, -2, 0}, {2, 2, 2}));
  // Faces are found by their centres, so the profile does not depend on how the subtraction
  // numbers them.
  const auto indexAt = [&](const MvGePoint3d& centre) { return static_cast<int>(faceAt(step, centre).index()); };
  return sheetOfFaces(step, {indexAt({0, 0, 0.5}), indexAt({0.5, 0, 0}), indexAt({1, 0, -0.5})});
}

// A box of 2 x 4 x 6 whose body keeps a mirror, a doubling and a move to x = 10 in its transform.
Geometry placedBox() {
  const Geometry box = newBox(1, 2, 3);
  // The scaling applies first and the move second, so the box spans x = 9 to x = 11. In the
  // opposite order the move would be doubled and mirrored as well.
  transformEntityOnly(box->body(), MvGeMatrix3d::translation({10, 0, 0}) * MvGeMatrix3d::scaling(-2));
  return box;
}

TEST(Sections, HaveTheirKnownAreasAndFaceAlongTheNormal) {
  // The top of the plate and the foot of the boss both lie at z = 0. A section there must have the
  // area of the plate, 64 - 4 * pi, and not the 5 * pi of the boss.
  const Geometry boss = differenceOf(unionOf(newBox(8, 8, 2, {0, 0, -1}), newCylinder(3, 4)), newCylinder(2, 9));
  const struct {
    const char* name;
    Geometry body;
    MvGePlane plane;
    // The diagonal cut of the cube is a regular hexagon of side sqrt(2), so 3 * sqrt(3). The three
    // vertices span a triangle of side 2 * sqrt(2), so 2 * sqrt(3). The sphere of radius 5 has a
    // circle of radius 4 at height 3.
    double area;
    // The torus is cut in two separate circles of radius 2, which makes two faces in a single
    // region.
    int faces;
  } cases[] = {
      {"hexagon of a cube", newBox(2, 2, 2), {{}, {1, 1, 1}}, 3 * std::sqrt(3.0), 1},
      {"through three vertices", newBox(2, 2, 2), {{1, 1, -1}, {-1, -1, -1}}, 2 * std::sqrt(3.0), 1},
      {"through two edges", newBox(2, 2, 2), {{}, {1, 1, 0}}, 4 * std::sqrt(2.0), 1},
      {"tube", tube(), {{1e4, 0, 1}, -kUp}, 5 * kPi, 1},
      {"torus through its axis", newTorus(5, 2), {{}, kRight}, 8 * kPi, 2},
      {"sphere", newSphere(5), {{0, 0, 3}, kUp}, 16 * kPi, 1},
      {"void", differenceOf(newBox(8, 8, 8), newSphere(3)), {{}, kRight}, 64 - 9 * kPi, 1},
      {"along the face under a bored boss", boss, {{}, kUp}, 64 - 4 * kPi, 1},
      {"body with a transform", placedBox(), {{10.5, 0, 0}, kRight}, 24, 1},
  };
  for (const auto& [name, body, plane, area, faces] : cases) {
    SCOPED_TRACE(name);
    MvDbRegionPtr region;
    MvDbEntityArray curves, surfaces;
    ASSERT_EQ(body->getSection(plane, region, curves), Mvad::eOk);
    const Geometry section = geometryOf(region);
    // Loose curves are for sections that enclose no area, so none may come along with a region.
    EXPECT_TRUE(curves.empty());
    EXPECT_TRUE(isValid(section));
    EXPECT_TRUE(isClose(areaOf(section), area));
    EXPECT_EQ(countsOf(section).faces, faces);
    MvGePlane own;
    ASSERT_EQ(section->getPlane(own), Mvad::eOk);
    // The direction counts as well as the position: the tube is cut with a downward normal, and
    // its region must face down.
    EXPECT_TRUE(own.normal().isEqualTo(plane.normal()) && own.isCoplanarTo(plane));

    // The same cut as a surface must arrive in one piece with the same area, even for the two
    // circles of the torus.
    ASSERT_EQ(body->getSectionSurface(plane, surfaces), Mvad::eOk);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_TRUE(isClose(areaOf(geometryOf(MvDbSurface::cast(surfaces[0].get()))), area));
  }
}

// Other programs write SAT text to six digits, so that vertices lie up to 1e-5 off their faces and edges miss one
// another by as much where the plane crosses them.
TEST(Sections, OfSolidsStoredToSixDigitsMatchThoseOfTheExactSolids) {
  // Moving and turning gives the bodies coordinates with long decimals, so that cutting them to
  // six digits really shifts vertices.
  const auto tilted = [](const Geometry& body) { return rotated(moved(body, {1, 2, 3}), 0.7, {1, 2, 3}); };
  const auto sixDigitCopyOf = [](const Geometry& body) { return geometryFrom(withDigits(storedFormOf(body), 6)); };
  // Starts as a cube and is cut down by four more cubes, each turned by 45 degrees about another
  // axis, which leaves many flat faces at varied angles.
  Geometry ball = newBox(4, 4, 4);
  for (const MvGeVector3d& axis : {kUp, kRight, MvGeVector3d(0, 1, 0), MvGeVector3d(1, 1, 1)})
    ball = intersectionOf(ball, rotated(newBox(4, 4, 4), kPi / 4, axis));
  // The sphere is centred on the upper end of the cylinder and has the same radius, so the two
  // meet smoothly along a circle.
  const Geometry capsule = unionOf(newCylinder(2, 5), newSphere(2, {0, 0, 2.5}));
  const struct {
    const char* name;
    Geometry inexact, exact;
  } cases[] = {
      {"faceted drum", geometryFrom(dataFile("faceted_drum.sat")), geometryFrom(dataFile("faceted_drum.sab"))},
      {"faceted cone", sixDigitCopyOf(tilted(newPyramid(24, 2, 0, 4))), tilted(newPyramid(24, 2, 0, 4))},
      {"faceted ball", sixDigitCopyOf(tilted(ball)), tilted(ball)},
      {"cylinder", sixDigitCopyOf(tilted(newCylinder(2, 5))), tilted(newCylinder(2, 5))},
      {"frustum", sixDigitCopyOf(tilted(newCone(2, 1, 5))), tilted(newCone(2, 1, 5))},
      {"capsule, where curved pieces meet", sixDigitCopyOf(tilted(capsule)), tilted(capsule)},
  };
  for (const auto& [name, inexact, exact] : cases) {
    // Both solids are cut by the same plane, placed from the centroid of the exact one, so any
    // difference comes from the stored digits.
    const MvGePoint3d centre = centroidOf(exact);
    for (const MvGeVector3d& normal : {kUp, kRight, MvGeVector3d(1, 2, 3), MvGeVector3d(-0.3, 0.7, 0.2)}) {
      for (const double shift : {0.0, 0.3, -0.7}) {
        SCOPED_TRACE(testing::Message() << name << ", " << normal.x << ' ' << normal.y << ' ' << normal.z << ", "
                                        << shift);
        // Most of the normals are not of unit length. The shift is multiplied by the normalized
        // one to make it a true distance.
        const MvGePlane plane(centre + normal.normal() * shift, normal);
        MvDbRegionPtr region, exactRegion;
        MvDbEntityArray curves, surfaces;
        ASSERT_EQ(exact->getSection(plane, exactRegion, curves), Mvad::eOk);
        ASSERT_EQ(inexact->getSection(plane, region, curves), Mvad::eOk);
        // Both calls share this array, so it also shows that the exact solid gave no loose curves.
        EXPECT_TRUE(curves.empty());
        // Stops here if there is no region, as the lines below read its geometry.
        ASSERT_TRUE(region);
        const Geometry section = geometryOf(region);
        EXPECT_TRUE(isValid(section));
        EXPECT_TRUE(isClose(areaOf(section), areaOf(geometryOf(exactRegion)), 1e-5));
        ASSERT_EQ(inexact->getSectionSurface(plane, surfaces), Mvad::eOk);
        EXPECT_EQ(surfaces.size(), 1u);
      }
    }
  }
}

// Where the plane passes a vertex of such a solid closer than the vertex's tolerance, it is crossed at the vertex, off
// the plane; the section must still be flat.
TEST(Sections, OfASixDigitSolidNearItsVerticesAreFlat) {
  // The drum is placed obliquely before its digits are cut; the exact twin gets the same
  // placement, so the two stay comparable.
  const Geometry exact = transformed(geometryFrom(dataFile("faceted_drum.sab")), tiltedPlacement());
  const Geometry inexact = geometryFrom(withDigits(storedFormOf(exact), 6));
  const MvGePoint3d centre = centroidOf(exact);
  // Each normal comes with its own shift; the two lists are not combined as in the test above.
  for (const auto& [normal, shift] : {std::pair{kUp, 0.3}, {MvGeVector3d(-0.3, 0.7, 0.2), 0.0}}) {
    SCOPED_TRACE(testing::Message() << normal.x << ' ' << normal.y << ' ' << normal.z);
    const MvGePlane plane(centre + normal.normal() * shift, normal);
    MvDbRegionPtr region, exactRegion;
    MvDbEntityArray curves;
    ASSERT_EQ(exact->getSection(plane, exactRegion, curves), Mvad::eOk);
    ASSERT_EQ(inexact->getSection(plane, region, curves), Mvad::eOk);
    EXPECT_TRUE(curves.empty());
    ASSERT_TRUE(region);
    EXPECT_TRUE(isValid(geometryOf(region)));
    // Ten times wider than in the test above, because crossings that move to a vertex change the
    // outline a little more.
    EXPECT_TRUE(isClose(areaOf(geometryOf(region)), areaOf(geometryOf(exactRegion)), 1e-4));
  }
}

TEST(Sections, WithoutAnAreaGiveCurvesOrNothing) {
  const struct {
    const char* name;
    Geometry body;
    MvGePlane plane;
    // Missing the body or touching it smoothly gives eNoIntersection. Contact that leaves only
    // curves gives eInvalidInput together with those curves. An empty body or a plane that is not
    // a number gives eModelingFailure.
    Mvad::ErrorStatus status;
    // The plane x = 1 meets the open mantle of radius 2 in two straight lines, which do not
    // enclose an area, so two curves come back instead of a region.
    size_t curves;
  } cases[] = {
      {"beside", newBox(2, 2, 2), {{0, 0, 2}, kUp}, Mvad::eNoIntersection, 0},
      {"tangent in a point", newSphere(2), {{0, 0, 2}, kUp}, Mvad::eNoIntersection, 0},
      {"tangent along a circle", newTorus(5, 2), {{0, 0, 2}, kUp}, Mvad::eNoIntersection, 0},
      {"touching an edge", newBox(2, 2, 2), {{1, 1, 0}, {1, 1, 0}}, Mvad::eInvalidInput, 1},
      {"open sheet", mantle(2, 4), {{1, 0, 0}, kRight}, Mvad::eInvalidInput, 2},
      {"no body", emptyGeometry(), {}, Mvad::eModelingFailure, 0},
      {"no plane", newBox(2, 2, 2), {{NAN, 0, 0}, kUp}, Mvad::eModelingFailure, 0},
  };
  for (const auto& [name, body, plane, status, count] : cases) {
    MvDbRegionPtr region;
    MvDbEntityArray curves;
    EXPECT_EQ(body->getSection(plane, region, curves), status) << name;
    // The region must stay null whenever the status is not eOk, including the cases that do
    // deliver curves.
    EXPECT_FALSE(region) << name;
    EXPECT_EQ(curves.size(), count) << name;
  }
}

TEST(Slices, ByAPlaneKeepTheSideOfItsNormalAndAddUp) {
  // Three separate lumps: a unit cube at x = -9, a cube of 8 around the origin and a ball at x =
  // 9. Keeping x < 0 leaves 1 + 4 = 5, so whole lumps must be sorted to their side as well as cut.
  const Geometry row = unionOf(unionOf(newBox(1, 1, 1, {-9, 7, 0}), newBox(2, 2, 2)), newSphere(1, {9, -7, 0}));
  const struct {
    const char* name;
    Geometry body;
    MvGePlane plane;
    // The cube corner is a tetrahedron with three legs of 2, so 8 / 6. The cap has height 2 on
    // radius 5, so pi * 4 * (15 - 2) / 3 = 52 * pi / 3. The oblique cuts of tube and elliptic
    // cylinder cross the axis at z = 1 without reaching an end, so tilting them does not change
    // the volume: 3 * 5 * pi and 5 * 6 * pi.
    double kept;
  } cases[] = {
      {"corner of a cube", newBox(2, 2, 2), {{1, 1, -1}, {1, 1, 1}}, 8.0 / 6},
      {"cap, from a far point", newSphere(5), {{1e5, -1e5, 3}, kUp}, 52 * kPi / 3},
      {"tube, obliquely", tube(), {{0, 0, 1}, {0.3, 0.2, 1}}, 15 * kPi},
      {"elliptic cylinder, obliquely", newFrustum(3, 2, 3, 8), {{0, 0, 1}, {0.3, 0.2, -1}}, 30 * kPi},
      {"torus, in spline edges", newTorus(5, 2), {{}, {1, 2, 3}}, 20 * kPi * kPi},
      {"lumps on both sides", row, {{}, -kRight}, 5},
      {"body with a transform", placedBox(), {{10.5, 0, 0}, kRight}, 12},
  };
  for (const auto& [name, body, plane, kept] : cases) {
    SCOPED_TRACE(name);
    // Taken before the slice, which shrinks the body in place.
    const double whole = volumeOf(body);
    MvDb3dSolidPtr other;
    ASSERT_EQ(body->sliceByPlane(plane, true, other), Mvad::eOk);
    ASSERT_TRUE(other);
    EXPECT_TRUE(isSolidOfVolume(body, kept));
    EXPECT_TRUE(isSolidOfVolume(geometryOf(other), whole - kept));
    // Volumes alone would not tell the halves apart when both are equal, as with the torus, so the
    // kept part must also lie on the side of the normal.
    EXPECT_GT(plane.signedDistanceTo(centroidOf(body)), 0);
  }
}

TEST(Slices, ThatCutNothingOrFailLeaveTheBody) {
  const Geometry box = newBox(4, 4, 4);
  // A full copy of the stored form, compared at the end, so that any change made by one of the
  // calls shows up.
  const std::string before = snapshotOf(box);
  MvDb3dSolidPtr other;
  EXPECT_EQ(box->sliceByPlane({{0, 0, 3}, kUp}, true, other), Mvad::eOk);
  // The box ends at z = 2. It lies wholly behind both planes, yet it is kept and no other part is
  // made, even though the side of the normal was asked for.
  EXPECT_EQ(box->sliceByPlane({{0, 0, 2}, kUp}, true, other), Mvad::eOk) << "nothing lies above its top";
  EXPECT_EQ(box->sliceByPlane({{NAN, 0, 0}, kUp}, true, other), Mvad::eModelingFailure);
  EXPECT_EQ(box->sliceBySurface(nullptr, true, other), Mvad::eInvalidInput);
  // With reach 1 the sheet lies wholly inside the box; with 5 it sticks out on one side only.
  // Neither divides the box.
  for (const double reach : {1.0, 5.0}) {
    const Geometry tooSmall = newPolygon({{-1, -1, 0}, {reach, -1, 0}, {reach, 1, 0}, {-1, 1, 0}});
    EXPECT_EQ(box->sliceBySurface(entityOf<MvDbSurface>(tooSmall).get(), true, other), Mvad::eModelingFailure);
  }
  EXPECT_FALSE(other);
  EXPECT_EQ(snapshotOf(box), before);
}

TEST(Slices, ByACurvedSurfaceKeepWhatLiesBehindIt) {
  // Longer than the box is high, so that it cuts right through top and bottom.
  const auto tool = entityOf<MvDbSurface>(mantle(1, 9));
  const Geometry box = newBox(4, 4, 4), square = newPolygon({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
  MvDb3dSolidPtr solid;
  ASSERT_EQ(box->sliceBySurface(tool.get(), true, solid), Mvad::eOk);
  // The inside of the mantle is kept: a cylinder of radius 1 and height 4. The rest of the 64 goes
  // to the other solid.
  EXPECT_TRUE(isSolidOfVolume(box, 4 * kPi));
  EXPECT_TRUE(isSolidOfVolume(geometryOf(solid), 64 - 4 * kPi));

  MvDbSurfacePtr other, kept;
  // With true as the last argument both parts arrive as new surfaces and the square keeps its full
  // area of 16.
  ASSERT_EQ(square->sliceSurfaceBySurface(tool.get(), other, kept, true), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(geometryOf(kept)), kPi));
  EXPECT_TRUE(isClose(areaOf(geometryOf(other)), 16 - kPi));
  EXPECT_TRUE(isClose(areaOf(square), 16));
}

TEST(Slices, OfASurfaceByAPlaneAddUp) {
  const struct {
    const char* name;
    Geometry sheet;
    MvGePlane plane;
    // The mantle of radius 2 reaches up to z = 2, so above z = 1 remains 2 * pi * 2 * 1 = 4 * pi.
    // Beyond x = 1 lies a third of its circumference, 4 * pi / 3, times the height 4. For the
    // step, the tread that lies in the plane goes with the riser above it, 2 + 2.
    double kept;
  } cases[] = {
      {"closed cut, from a far point", mantle(2, 4), {{1e4, 0, 1}, kUp}, 4 * kPi},
      {"open cut, from a far point", mantle(2, 4), {{1, 1e4, 0}, kRight}, 16 * kPi / 3},
      {"along one of its faces", stepProfile(), {{}, kUp}, 4},
  };
  for (const auto& [name, sheet, plane, area] : cases) {
    SCOPED_TRACE(name);
    const double whole = areaOf(sheet);
    MvDbSurfacePtr other, kept;
    ASSERT_EQ(sheet->sliceSurfaceByPlane(plane, other, kept, false), Mvad::eOk);
    // With false as the last argument the sheet itself becomes the kept part, so this stays null.
    EXPECT_FALSE(kept);
    EXPECT_TRUE(isClose(areaOf(sheet), area));
    EXPECT_TRUE(isClose(areaOf(geometryOf(other)), whole - area));
  }
  MvDbSurfacePtr other, kept;
  const Geometry triangle = newPolygon({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
  // A sheet that lies in the plane has no side to go to and is refused. One unit away from the
  // plane, as in the next call, it is simply left uncut, which is a success.
  EXPECT_EQ(triangle->sliceSurfaceByPlane({{5, 5, 1}, -kUp}, other, kept, false), Mvad::eNoIntersection);
  EXPECT_EQ(triangle->sliceSurfaceByPlane({{5, 5, 2}, -kUp}, other, kept, false), Mvad::eOk);
}

TEST(Slices, LeaveColoursOnTheirFaces) {
  const Geometry box = newBox(2, 2, 2);
  const MvCmColor red(255, 0, 0), blue(0, 0, 255);
  box->setSubentColor(faceAt(box, {1, 0, 0}), red);
  box->setSubentColor(faceAt(box, {0, 0, -1}), blue);
  MvDb3dSolidPtr other;
  ASSERT_EQ(box->sliceByPlane({{}, kUp}, true, other), Mvad::eOk);
  const auto colorAt = [](const Geometry& half, const MvGePoint3d& centre) {
    MvCmColor color;
    // A face without a colour and a failed query both end as the default colour, so the
    // comparisons need no separate status.
    return half->getSubentColor(faceAt(half, centre), color) == Mvad::eOk ? color : MvCmColor();
  };
  EXPECT_EQ(colorAt(box, {1, 0, 0.5}), red);
  // The face made by the cut is new and must not inherit a colour from its neighbours. The red
  // side face, in contrast, is split and stays red on both halves.
  EXPECT_EQ(colorAt(box, {0, 0, 0}), MvCmColor());
  EXPECT_EQ(colorAt(geometryOf(other), {1, 0, -0.5}), red);
  EXPECT_EQ(colorAt(geometryOf(other), {0, 0, -1}), blue);
}

TEST(CuttingSheet, IsTheSectionOfASolidAndADiskAroundThatOfASheet) {
  Owned<BODY> sheet;
  ASSERT_EQ(makeCuttingSheet(sheet, newBox(2, 3, 4)->body(), {{}, kUp}), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(geometryOfBody(sheet.get())), 6));
  // The result replaces the sheet of the first call. The disk has a radius of about 14, far beyond
  // the mantle's 1, and its size does not follow the plane's point 99 units away.
  ASSERT_EQ(makeCuttingSheet(sheet, mantle(1, 4)->body(), {{99, 0, 0}, kUp}), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(geometryOfBody(sheet.get())), 200 * kPi));
}

}  // namespace
