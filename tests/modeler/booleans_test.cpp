/*
 * Checks union, intersection, difference and interference of solids, regions and open sheets.
 * Expected values come from closed formulas where there are some, and otherwise from the
 * identities that tie the three operations together, since the volumes of union and intersection
 * must sum to those of the operands. Single tests cover touching faces, seams, splines, empty
 * operands, failures and colours. The parameterised suite takes a table of shape pairs through the
 * same identities at several places and at a tiny size.
 */
#include <cmath>
#include <functional>

#include "attributes/appearance.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "mv/db/sweep_options.h"
#include "support/curves.h"
#include "support/nurbs_surfaces.h"
#include "support/running_module.h"
#include "support/shown_messages.h"
#include "support/solid_checks.h"

namespace {

using enum BooleanOperation;

// A quarter turn about y lays a shape that stands along z along x.
Geometry alongX(const Geometry& geometry) { return rotated(geometry, kHalfPi, MvGeVector3d::kYAxis); }

Geometry rectangle(double x0, double y0, double x1, double y1) {
  return newPolygon({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
}

// Two double-sided faces of the box from the origin to (length, 2, 2) that meet along the x axis.
Geometry angleSheet(double length) {
  const Geometry box = newBox({0, 0, 0}, {length, 2, 2});
  // Finds a face by its centre: (1, 0) gives the side in the xy plane and (0, 1) the one in the xz
  // plane.
  const auto face = [&](double y, double z) { return static_cast<int>(faceAt(box, {length / 2, y, z}).index()); };
  const Geometry sheet = sheetOfFaces(box, {face(1, 0), face(0, 1)});
  check_outcome(api_body_to_2d(sheet->body()));
  return sheet;
}

TEST(Booleans, BoxesThatShareASideUniteIntoOne) {
  const Geometry united = unionOf(newBox(2, 2, 2), newBox(2, 2, 2, {2, 0, 0}));
  EXPECT_TRUE(isSolidOfVolume(united, 16));
  EXPECT_EQ(countsOf(united), (Counts{6, 12, 8}));
}

TEST(Booleans, CrossedCylindersOfOneRadiusMeetInTwoEllipses) {
  // For radius r the common part has volume 16 r^3 / 3 and area 16 r^2. With r = 3 both are 144,
  // so the two checks share a number by coincidence. Each cylinder contributes two of the four
  // faces.
  const Geometry common = intersectionOf(newCylinder(3, 10), alongX(newCylinder(3, 10)));
  EXPECT_TRUE(isSolidOfVolume(common, 144));
  EXPECT_TRUE(isClose(areaOf(common), 144));
  EXPECT_EQ(countsOf(common).faces, 4);
}

TEST(Booleans, ASphereCutThroughItsPolesHasTwoFacesOnEverySide) {
  for (const MvGePoint3d& side : MvGePoint3dArray{{5, 0, 0}, {-5, 0, 0}, {0, 5, 0}, {0, -5, 0}}) {
    // The box is centred 5 away and 10 wide, so one of its sides passes through the sphere's
    // centre and contains the z axis. What remains is a half ball: a spherical face and a disc,
    // sharing one closed edge with one vertex. A face split along a seam would raise the counts.
    const Geometry half = differenceOf(newSphere(3), newBox(10, 10, 10, side));
    EXPECT_TRUE(isSolidOfVolume(half, 18 * kPi));
    EXPECT_EQ(countsOf(half), (Counts{2, 1, 1}));
  }
}

// Turned and far out, rounding lets a face cross one that it only touches, and the boolean keeps a speck of it.
TEST(Booleans, FacesThatOnlyTouchLeaveNoSpecksFarOut) {
  const struct {
    const char* name;
    Geometry a, b;
    Counts counts;
    double volume, area;
  } cases[] = {
      {"sphere in a box", newBox(2, 2, 2), newSphere(1), {1, 0, 0}, 4 * kPi / 3, 4 * kPi},
      {"cylinder in a box", newBox(4, 4, 4), newCylinder(2, 6), {3, 2, 2}, 16 * kPi, 24 * kPi},
      {"sphere in a cylinder", newCylinder(2, 6), newSphere(2), {1, 0, 0}, 32 * kPi / 3, 16 * kPi},
  };
  // The counts are checked along with volume and area because a leftover speck can be too small to
  // change either beyond the tolerance, yet it adds faces or edges.
  for (const MvGePoint3d& centre : MvGePoint3dArray{{}, {1e6, 0, 0}, {0, 0, 1e6}, {-1e6, 3e5, 7e5}}) {
    const MvGeMatrix3d placement = tiltedPlacement() * MvGeMatrix3d::translation(centre.asVector());
    for (const auto& [name, a, b, counts, volume, area] : cases) {
      SCOPED_TRACE(testing::Message() << name << " at " << centre.x << " " << centre.y << " " << centre.z);
      const Geometry both = intersectionOf(transformed(a, placement), transformed(b, placement));
      EXPECT_TRUE(isSolidOfVolume(both, volume));
      EXPECT_TRUE(isClose(areaOf(both), area));
      EXPECT_EQ(countsOf(both), counts);
    }
  }
}

TEST(Booleans, ASphereTakenFromInsideLeavesAVoidThatStaysWithItsLump) {
  const Geometry hollow = differenceOf(newBox(10, 10, 10), newSphere(3));
  EXPECT_TRUE(isSolidOfVolume(hollow, 1000 - 36 * kPi));
  // The void is a second shell of the same lump. Since separateBody parts lumps and not shells, it
  // succeeds here and hands out nothing.
  EXPECT_EQ(lumpCountOf(hollow), 1);
  EXPECT_EQ(shellCountOf(hollow), 2);

  MvArray<MvDb3dSolidPtr> others;
  EXPECT_EQ(hollow->separateBody(others), Mvad::eOk);
  EXPECT_TRUE(others.empty());
}

TEST(Booleans, ACutThatPartsABodyGivesLumpsToSeparate) {
  // The slots remove x from 1 to 2 and from 4 to 5 of a bar 8 long with a section of 1, which
  // leaves pieces of volume 1, 2 and 3.
  const Geometry slots = unionOf(newBox({1, -1, -1}, {2, 2, 2}), newBox({4, -1, -1}, {5, 2, 2}));
  const Geometry bar = differenceOf(newBox({0, 0, 0}, {8, 1, 1}), slots);
  ASSERT_EQ(lumpCountOf(bar), 3);

  MvArray<MvDb3dSolidPtr> others;
  ASSERT_EQ(bar->separateBody(others), Mvad::eOk);
  ASSERT_EQ(others.size(), 2u);
  std::vector<Geometry> pieces = {bar, geometryOf(others[0]), geometryOf(others[1])};
  // The bar itself keeps one lump and the others go to the array. Sorting by volume keeps the test
  // independent of which lump stays and of the order of the rest.
  std::ranges::sort(pieces, {}, volumeOf);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(isSolidOfVolume(pieces[i], i + 1));
  EXPECT_EQ(emptyGeometry()->separateBody(others), Mvad::eModelingFailure);
}

TEST(Booleans, AnEllipticConeStaysACone) {
  // The cone stands on semi-axes 4 and 2 with height 6, so its volume is 16 pi. The box takes the
  // upper half of the height, which holds (1/2)^3 = 1/8 of the volume.
  const Geometry cut = differenceOf(newFrustum(4, 2, 0, 6), newBox({-9, -9, 0}, {9, 9, 9}));
  EXPECT_TRUE(isSolidOfVolume(cut, 16 * kPi * 7 / 8));
  EXPECT_EQ(countsOf(cut), (Counts{3, 2, 2}));
  EXPECT_EQ(std::ranges::count_if(entities_of<FACE>(cut->body()), is_conical_face), 1);
}

TEST(Booleans, AResultThatTheOtherOperationsContradictIsNotTaken) {
  // The mantle passes through both poles of the sphere, and the end of the cylinder touches one of them.
  const Geometry ball = moved(rotated(newSphere(1), kHalfPi, {1, 0, 0}), {0, -1, 0});
  const Geometry roller = moved(rotated(newCylinder(2, 4), kHalfPi, {1, 0, 0}), {0, 0, 2});
  // Difference and intersection must together make up the whole ball, so the check needs no closed
  // form for either part.
  EXPECT_TRUE(isClose(volumeOf(differenceOf(ball, roller)) + volumeOf(intersectionOf(ball, roller)), 4 * kPi / 3));
}

// With the usual seams a line of intersection is missed here, and all three results are wrong alike.
TEST(Booleans, ATorusTangentToACylinderIsCutAllRound) {
  // Seen along z, the axes are 2 apart and the ring reaches out to 6, so the drum of radius 4
  // touches the ring's outer equator from inside at (-2, -5, 0).
  const Geometry drum = newCylinder(4, 6, {-2, -1, 2}), ring = newTorus(4, 2, {-2, 1, 0});
  const double common = volumeOf(intersectionOf(drum, ring));
  // The drum holds 16 pi * 6 = 96 pi and the ring 2 pi^2 * 4 * 2^2 = 32 pi^2. Their common part
  // has no formula here, so the measured intersection links the other two results.
  EXPECT_TRUE(isSolidOfVolume(unionOf(drum, ring), 96 * kPi + 32 * kPi * kPi - common));
  EXPECT_TRUE(isSolidOfVolume(differenceOf(drum, ring), 96 * kPi - common));
}

// Open CASCADE traces where a plane meets the cone's spline face to a few millionths at best, so at a thousandth of the
// size the result was refused as loose, and at the coarse tolerance of the retry the meeting was missed altogether.
TEST(Booleans, AnEllipticConeWhoseApexEntersACylinderIsCutAtEverySize) {
  for (const double size : {1e-4, 1e-3, 1.0}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Geometry drum = newCylinder(0.5 * size, size);
    // The half turn points the apex down, and the shift puts it at 0.3 of the size, while the top
    // of the drum lies at 0.5. The tip inside is thus 0.2 high, and (1/5)^3 gives the 1/125 below.
    const Geometry spike =
        moved(rotated(newFrustum(0.4 * size, 0.2 * size, 0, size), kPi, {1, 0, 0}), {0, 0, 0.8 * size});
    // The fifth of the cone's height next to its apex lies inside.
    const double tip = volumeOf(spike) / 125, cylinder = volumeOf(drum);
    const std::pair<BooleanOperation, double> expected[] = {
        {BooleanOperation::kUnite, cylinder + volumeOf(spike) - tip},
        {BooleanOperation::kIntersect, tip},
        {BooleanOperation::kSubtract, cylinder - tip}};
    for (const auto& [operation, volume] : expected) {
      // combine writes its result into its first operand, so each operation starts from a fresh
      // copy of the drum.
      const Geometry result = copyOf(drum);
      EXPECT_EQ(combine(result, operation, spike), Mvad::eOk);
      EXPECT_TRUE(isSolidOfVolume(result, volume, 1e-4));
    }
    bool interferes = false;
    MvDb3dSolidPtr common;
    EXPECT_EQ(drum->checkInterference(entityOf<MvDb3dSolid>(spike).get(), false, interferes, common), Mvad::eOk);
    EXPECT_TRUE(interferes);
  }
}

// A tube along a spline of the xy plane, which halves it. Its side is a spline of many control points.
Geometry tubeAlong(const MvGePoint3dArray& path, double radius) {
  Geometry tube = emptyGeometry();
  MvDbSweepOptions options;
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  // A tube that was not swept would be empty and make the later volume checks meaningless, so the
  // failure stops the test here.
  if (tube->createSweptObject(newCircle(radius).get(), newSpline(path).get(), options, true, false) != Mvad::eOk)
    throw std::runtime_error("the tube was not swept");
  return tube;
}

// The pieces of the tube's side are probed against the box, and those of the box against the tube, by rays.
TEST(Booleans, ATubeAlongASplineIsHalvedByABoxAtEverySize) {
  for (const double size : {1e-3, 1.0, 1e3}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const MvGeMatrix3d scaling = MvGeMatrix3d::scaling(size);
    const Geometry tube =
        transformed(tubeAlong({{0, 0, 0}, {4, 3, 0}, {8, -2, 0}, {12, 1, 0}, {15, 4, 0}}, 1), scaling);
    // The lower side of the box is the plane z = 0, in which the path lies, and its other sides
    // clear the tube. It therefore holds exactly the upper half of the tube.
    const Geometry box = transformed(newBox({-5, -5, 0}, {20, 9, 5}), scaling);
    const MvNurbSurfaceData side = nurbDataOf(nurbSurfacesOf(tube).front());
    // Guards the premise of the test: with a simpler side, the booleans below would no longer work
    // on a spline of many control points.
    ASSERT_GT(side.numU * side.numV, 1000);
    const double half = volumeOf(tube) / 2;
    const std::pair<BooleanOperation, double> expected[] = {
        {kUnite, volumeOf(box) + half}, {kIntersect, half}, {kSubtract, half}};
    for (const auto& [operation, volume] : expected) {
      const Geometry result = copyOf(tube);
      EXPECT_EQ(combine(result, operation, box), Mvad::eOk);
      EXPECT_TRUE(isSolidOfVolume(result, volume, 1e-5));
    }
  }
}

// From some points deep inside the union, one of the rays finds the point outside, near where the box cut the tube's
// side. Where one such ray left a point undecided, the union was refused.
TEST(Booleans, ABoxWhoseCornerDipsIntoATubeUnitesWithIt) {
  const Geometry tube = tubeAlong({{0, 0.1, 0}, {3, -1.78, 0}, {6, -1.84, 0}, {9, 0.38, 0}, {12, -1.26, 0}}, 0.98);
  const Geometry box = newBox(0.98, 0.98, 0.98, {7.068, 0.69, -0.316});
  const double common = volumeOf(intersectionOf(tube, box));
  // Without a real overlap the union would be a plain collection of two lumps, and the volume
  // check would pass without any cut.
  ASSERT_GT(common, 0.01);
  const Geometry united = copyOf(tube);
  EXPECT_EQ(combine(united, kUnite, box), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(united, volumeOf(tube) + volumeOf(box) - common, 1e-5));
}

// The operands are kept as functions, so filling the table at program start runs no modeler code;
// the shapes are made while a test runs.
struct Pair {
  const char* name;
  std::function<Geometry()> a;
  std::function<Geometry()> b;
  std::optional<double> common;  // the volume of the intersection, where it has a closed form
};

// Commas in the expression are shielded by the parentheses of the call, so the preprocessor sees a
// single argument. The lambda captures nothing.
#define SHAPE(expression) [] { return expression; }

// A square of side 3 within the circle of radius 2 about its centre: the square less the four corners that poke out.
double areaOfSquareWithinCircle() {
  const auto underArc = [](double x) { return (x * std::sqrt(4 - x * x) + 4 * std::asin(x / 2)) / 2; };
  // The circle crosses the side y = 1.5 at x = sqrt(1.75), about 1.323. From there to x = 1.5 the
  // corner's area is the strip below the side less the area under the arc, about 0.015, so the
  // result is about 8.94. underArc is the antiderivative of sqrt(4 - x^2).
  const double start = std::sqrt(4 - 1.5 * 1.5);
  return 9 - 4 * (1.5 * (1.5 - start) - (underArc(1.5) - underArc(start)));
}

// A common volume of 0 marks pairs that merely touch or lie apart, whereas {} means that there is
// an overlap without a formula. Some worked values: overlappingSpheres have radius 3 and distance
// 3, so the lens is pi * (12 + 3) * (6 - 3)^2 / 12; the boxes of coplanarBoxes, shifted by 1,
// share 3 * 4 * 4 = 48; coaxialCylinders overlap over a height of 3, which gives 4 pi * 3.
const Pair kPairs[] = {
    {"overlappingBoxes", SHAPE(newBox(4, 4, 4)), SHAPE(newBox(4, 4, 4, {1, 2, 3})), 6},
    {"overlappingSpheres", SHAPE(newSphere(3)), SHAPE(newSphere(3, {2, 2, 1})), kPi * 135 / 12},
    {"sphereOnACorner", SHAPE(newBox({0, 0, 0}, {4, 4, 4})), SHAPE(newSphere(3)), 4.5 * kPi},
    {"drilledSphere", SHAPE(newSphere(5)), SHAPE(alongX(newCylinder(3, 20))), 4 * kPi / 3 * (125 - 64)},
    {"unequalCrossedCylinders", SHAPE(newCylinder(3, 10)), SHAPE(moved(alongX(newCylinder(1, 10)), {0, 1, 0})), {}},
    {"coneThroughSphere", SHAPE(newCone(3, 0, 8)), SHAPE(newSphere(2, {1, 0.5, 0})), {}},
    {"ellipticConeAndWedge", SHAPE(newFrustum(4, 2, 0, 6)), SHAPE(newWedge(6, 3, 5, {1, 1, 0})), {}},
    {"halvedTorus", SHAPE(newTorus(5, 1)), SHAPE(newBox({-9, -9, -9}, {9, 0, 9})), 5 * kPi* kPi},
    {"torusAndCylinder", SHAPE(newTorus(5, 2)), SHAPE(newCylinder(1.5, 9, {4, 1, 0})), {}},
    {"pyramidAndTiltedBox", SHAPE(newPyramid(5, 3, 0, 4)), SHAPE(rotated(newBox(3, 3, 3), 0.5, {1, 1, 0})), {}},
    {"coplanarBoxes", SHAPE(newBox(4, 4, 4)), SHAPE(newBox(4, 4, 4, {1, 0, 0})), 48},
    {"coplanarCylinders", SHAPE(newCylinder(2, 3)), SHAPE(newCylinder(2, 3, {2, 0, 0})), 8 * kPi - 6 * std::sqrt(3)},
    {"coaxialCylinders", SHAPE(newCylinder(2, 4)), SHAPE(rotated(newCylinder(2, 4, {0, 0, 1}), 1, {0, 0, 1})),
     12 * kPi},
    {"boxesSideBySide", SHAPE(newBox(4, 4, 4)), SHAPE(newBox(2, 2, 2, {3, 0, 0})), 0},
    {"boxesEdgeToEdge", SHAPE(newBox(2, 2, 2)), SHAPE(newBox(2, 2, 2, {2, 2, 0})), 0},
    {"tangentCylinders", SHAPE(newCylinder(2, 4)), SHAPE(newCylinder(1, 4, {0, 3, 0})), 0},
    {"boxPokingOutOfACylinder", SHAPE(newCylinder(2, 6)), SHAPE(newBox(3, 3, 4)), 4 * areaOfSquareWithinCircle()},
    {"cylinderOverhangingABox", SHAPE(newBox({-4, -2, -5}, {2, 0, 1})), SHAPE(newCylinder(1, 6, {1, 1, 0})), 0},
    {"tangentSpheres", SHAPE(newSphere(2)), SHAPE(newSphere(1, {0, 3, 0})), 0},
    {"cylinderTangentInsideBox", SHAPE(newBox(4, 4, 4)), SHAPE(newCylinder(2, 6)), 16 * kPi},
    {"sphereTangentInsideCylinder", SHAPE(newCylinder(2, 6)), SHAPE(newSphere(2)), 32 * kPi / 3},
    {"equalBoxes", SHAPE(newBox(1, 2, 3)), SHAPE(newBox(1, 2, 3)), 6},
    {"equalSpheres", SHAPE(newSphere(3)), SHAPE(alongX(newSphere(3))), 36 * kPi},
    {"equalCones", SHAPE(newCone(3, 0, 4)), SHAPE(newCone(3, 0, 4)), 12 * kPi},
    {"equalTori", SHAPE(newTorus(5, 1)), SHAPE(newTorus(5, 1)), 10 * kPi* kPi},
    {"disjoint", SHAPE(newCone(2, 1, 3)), SHAPE(newTorus(3, 1, {10, 0, 0})), 0},
    {"linkedRings", SHAPE(newTorus(4, 1)), SHAPE(moved(alongX(newTorus(4, 1)), {0, 4, 0})), 0},
};

// GoogleTest finds this by argument lookup and PrintToStringParamName turns its output into the
// test's name. The names in the table must therefore be unique and consist of letters, digits and
// underscores.
void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.name; }

class BooleanVolumes : public testing::TestWithParam<Pair> {
 protected:
  // Places both operands alike, runs the three operations and compares volumes. A null result is
  // accepted without a validity check, since disjoint operands have no intersection and equal ones
  // no difference; the sums still expose a result that is null by mistake.
  void expectVolumesToAddUp(const MvGeMatrix3d& placement) {
    const Geometry a = transformed(GetParam().a(), placement), b = transformed(GetParam().b(), placement);
    const Geometry either = unionOf(a, b), both = intersectionOf(a, b), rest = differenceOf(a, b);
    for (const Geometry& result : {either, both, rest}) {
      EXPECT_TRUE(result->isNull() ? testing::AssertionSuccess() : isValid(result));
      EXPECT_TRUE(result->isNull() ? testing::AssertionSuccess() : hasClosedMesh(result));
    }
    // The common part is counted once in each operand, so union plus intersection equals the sum
    // of both. The next line splits the first operand into what the second removes and what it
    // leaves.
    EXPECT_TRUE(isClose(volumeOf(either) + volumeOf(both), volumeOf(a) + volumeOf(b)));
    EXPECT_TRUE(isClose(volumeOf(rest) + volumeOf(both), volumeOf(a)));
    if (const auto common = GetParam().common) {
      // The determinant scales the tabled volume to the placement: 1 for a translation, 1e-9 for
      // the scaling by 1e-3.
      EXPECT_TRUE(isClose(volumeOf(both), *common * placement.det()));
    } else {
      // With no formula to compare, a missed overlap would still satisfy both sums: intersection
      // 0, union a + b, difference a. This lower bound catches that.
      EXPECT_GT(volumeOf(both), 0.01 * volumeOf(a));
    }
  }
};

TEST_P(BooleanVolumes, AddUp) { expectVolumesToAddUp({}); }
TEST_P(BooleanVolumes, AddUpWhenTiny) { expectVolumesToAddUp(MvGeMatrix3d::scaling(1e-3)); }
TEST_P(BooleanVolumes, AddUpFarAway) { expectVolumesToAddUp(MvGeMatrix3d::translation({1e6, -1e6, 1e6})); }
// Where Open CASCADE misses how a plane cuts a cylinder.
TEST_P(BooleanVolumes, AddUpSomeWayOut) {
  for (const MvGeVector3d& offset :
       {MvGeVector3d(-43350.098, -116163.65, -205.134), {669183.385, 352416.09, 163798.932}}) {
    expectVolumesToAddUp(MvGeMatrix3d::translation(offset));
  }
}

INSTANTIATE_TEST_SUITE_P(, BooleanVolumes, testing::ValuesIn(kPairs), testing::PrintToStringParamName());

TEST(Booleans, EmptyOperandsAndResults) {
  const auto nothing = [] { return emptyGeometry(); };
  const auto small = [] { return newBox(1, 1, 1); };
  const auto large = [] { return newBox(2, 2, 2); };
  const auto distant = [] { return newBox(1, 1, 1, {5, 0, 0}); };
  // The volume column is what the blank holds after the call, and 0 also stands for a null body.
  // Small minus large consumes the blank and reports success, but with mustKeep the same call
  // gives eEmptyResult and the unit box survives. For distant boxes the flag likewise changes both
  // the status, from eNoIntersection to eEmptyResult, and whether the blank is kept.
  const struct {
    Geometry blank;
    BooleanOperation operation;
    Geometry tool;
    bool mustKeep;
    Mvad::ErrorStatus status;
    double volume;
  } cases[] = {
      {nothing(), kUnite, large(), false, Mvad::eOk, 8},
      {nothing(), kIntersect, large(), false, Mvad::eOk, 0},
      {nothing(), kSubtract, large(), false, Mvad::eModelingFailure, 0},
      {small(), kUnite, nothing(), false, Mvad::eOk, 1},
      {small(), kIntersect, nothing(), false, Mvad::eModelingFailure, 1},
      {small(), kSubtract, nothing(), false, Mvad::eOk, 1},
      {small(), kUnite, nullptr, false, Mvad::eInvalidInput, 1},
      {small(), kIntersect, distant(), false, Mvad::eNoIntersection, 0},
      {small(), kIntersect, distant(), true, Mvad::eEmptyResult, 1},
      {small(), kSubtract, large(), false, Mvad::eOk, 0},
      {small(), kSubtract, large(), true, Mvad::eEmptyResult, 1},
      {small(), BooleanOperation{7}, large(), false, Mvad::eModelingFailure, 1},
  };
  for (const auto& c : cases) {
    // The loop variable must be a reference, because its address gives the index of the row in the
    // trace.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(combine(c.blank, c.operation, c.tool, c.mustKeep), c.status);
    EXPECT_EQ(c.blank->isNull(), c.volume == 0);
    EXPECT_TRUE(isClose(volumeOf(c.blank), c.volume));
  }
}

TEST(Booleans, AFailureLeavesBothOperandsAndTheToleranceAsTheyWere) {
  // A solid and a region have no union.
  const Geometry solid = newBox(2, 2, 2), region = rectangle(0, 0, 5, 5);
  // Taken before the first call and compared after the second, so both failures together must
  // leave no trace in either operand.
  const std::string before = snapshotOf(solid) + snapshotOf(region);
  const double tolerance = SPAresabs;
  const MvCmColor red(255, 0, 0);
  ShownMessages shown;

  // Without an array for the pieces the failure shows no message; the second call passes one and
  // shows exactly one.
  EXPECT_EQ(solid->booleanOper(kUnite, region.get(), nullptr, &red, &red, false), Mvad::eModelingFailure);
  EXPECT_TRUE(shown.texts.empty());

  MvDbEntityArray pieces;
  EXPECT_EQ(solid->booleanOper(kUnite, region.get(), &pieces, nullptr, nullptr, false), Mvad::eModelingFailure);
  EXPECT_TRUE(pieces.empty());
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_NE(shown.texts[0].find("Error Code Number is "), std::string::npos);

  EXPECT_EQ(snapshotOf(solid) + snapshotOf(region), before);
  // Colours were passed to the first call, so a failure must not leave them on the blank either.
  EXPECT_FALSE(bodyHasAttribKind(solid->body(), AttribKind::kAnyColor));
  EXPECT_EQ(SPAresabs, tolerance);
}

TEST(Booleans, FacesTakeTheColourOfTheirOperand) {
  const MvCmColor red(255, 0, 0), blue(0, 0, 255);
  const Geometry plate = newBox(6, 6, 1), drill = newCylinder(1, 3);
  ASSERT_EQ(plate->booleanOper(kSubtract, drill.get(), nullptr, &red, &blue, false), Mvad::eOk);
  // The drill passes right through the plate, so the planar faces come from the plate and the
  // cylindrical wall of the hole comes from the drill.
  for (const FACE* face : entities_of<FACE>(plate->body())) {
    MvCmColor color;
    EXPECT_EQ(getEntityColor(face, color), Mvad::eOk);
    EXPECT_EQ(color, is_planar_face(face) ? red : blue);
  }
  EXPECT_FALSE(bodyHasAttribKind(drill->body(), AttribKind::kAnyColor));
}

TEST(Booleans, RegionsCombineByArea) {
  const Geometry a = rectangle(0, 0, 4, 4), b = rectangle(2, 1, 6, 3);
  // The areas are 16 and 8, and they share the 2 by 2 square from (2, 1) to (4, 3). That gives 16
  // + 8 - 4 = 20 for the union and 16 - 4 = 12 for the difference.
  for (const auto& [result, area] :
       {std::pair{unionOf(a, b), 20}, {intersectionOf(a, b), 4}, {differenceOf(a, b), 12}}) {
    EXPECT_EQ(result->getBodyKind(), BodyKind::kRegion);
    EXPECT_TRUE(isClose(areaOf(result), area));
  }
}

TEST(Booleans, OpenSheetsOnOneSurfaceUniteAndIntersectByArea) {
  // An angle sheet has 4 units of area per unit of length, 2 on each face. The sheets cover x from
  // 0 to 4 and from 3 to 7, so the union is 7 long, the intersection 1 and the difference 3.
  const Geometry a = angleSheet(4), b = moved(angleSheet(4), {3, 0, 0});
  EXPECT_TRUE(isClose(areaOf(unionOf(a, b)), 28));
  EXPECT_TRUE(isClose(areaOf(intersectionOf(a, b)), 4));

  const Geometry rest = differenceOf(a, b);
  EXPECT_TRUE(isValid(rest));
  EXPECT_TRUE(isClose(areaOf(rest), 12));
  // Two rectangles that still share their edge on the x axis have 4 + 4 - 1 = 7 edges and 6
  // vertices; more would mean that the sheet had come apart.
  EXPECT_EQ(countsOf(rest), (Counts{2, 7, 6}));
  EXPECT_TRUE(differenceOf(a, a)->isNull());
}

TEST(Booleans, PiecesGetTheResultAndTheBodyKeepsItsShape) {
  const Geometry sheet = angleSheet(4);
  const std::string before = snapshotOf(sheet);
  MvDbEntityArray pieces;
  const auto intersect = [&](const Geometry& tool) {
    return sheet->booleanOper(kIntersect, tool.get(), &pieces, nullptr, nullptr, false);
  };

  // With an array given, the result goes there and the sheet stays as it was, so the calls can
  // follow one another on the same sheet. The sphere misses it and adds no piece; the box reaches
  // x = 1 and cuts out 1 * 4 of area.
  EXPECT_EQ(intersect(newSphere(1, {9, 9, 9})), Mvad::eNotApplicable);
  EXPECT_EQ(intersect(newBox({-1, -1, -1}, {1, 3, 3})), Mvad::eOk);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(MvDbSurface::cast(pieces[0]));
  EXPECT_TRUE(isClose(areaOf(geometryOf(pieces[0])), 4));
  EXPECT_EQ(snapshotOf(sheet), before);
}

TEST(Interference, NeedsACommonVolume) {
  const Geometry box = newBox(4, 4, 4);
  const std::string before = snapshotOf(box);
  bool interferes = false;
  MvDb3dSolidPtr common;
  const auto check = [&](const Geometry& other, bool makeCommon) {
    return box->checkInterference(entityOf<MvDb3dSolid>(other).get(), makeCommon, interferes, common);
  };

  // The sphere is centred on a side of the box, so half of it lies inside.
  EXPECT_EQ(check(newSphere(1, {2, 0, 0}), false), Mvad::eOk);
  EXPECT_TRUE(interferes && !common);
  // Sharing a whole side is contact without volume and does not count as interference. This check
  // precedes the one that fills common, because it also expects common to be still empty.
  EXPECT_EQ(check(newBox(4, 4, 4, {4, 0, 0}), true), Mvad::eOk);
  EXPECT_TRUE(!interferes && !common);
  EXPECT_EQ(check(newSphere(1, {2, 0, 0}), true), Mvad::eOk);
  ASSERT_TRUE(interferes && common);
  EXPECT_TRUE(isSolidOfVolume(geometryOf(common), 2 * kPi / 3));
  EXPECT_EQ(check(emptyGeometry(), true), Mvad::eInvalidInput);

  // The kernel cannot work on a face without a surface, and that must not read as "no interference".
  const Geometry broken = newBox(1, 1, 1);
  entities_of<FACE>(broken->body()).front()->set_geometry(nullptr);
  EXPECT_EQ(check(broken, false), Mvad::eModelingFailure);
  EXPECT_EQ(snapshotOf(box), before);
}

}  // namespace
