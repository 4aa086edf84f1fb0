#include <gtest/gtest.h>

#include "kernel/attrib.h"
#include "kernel/booleans.h"
#include "kernel/check.h"
#include "kernel/containment.h"
#include "kernel/copy.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/spline_conversion.h"
#include "kernel/transform.h"
#include "shape/deadline.h"
#include "shape/solid_boolean.h"
#include "shape/twin.h"
#include "support/kernel_bodies.h"
#include "support/steps_in_time.h"
#include "support/stored_text.h"

namespace {

SPAtransf at(double x, double y, double z) { return translate_transf({x, y, z}); }
// For a frustum of that height: its base centred on `base`, rising along `up`, with its seam where `seam` points.
SPAtransf standing(const SPAposition& base, const SPAvector& up, const SPAvector& seam, double height) {
  return coordinate_transf(base + normalise(up) * (height / 2), seam, up * seam);
}
const SPAtransf kAlongX = rotate_transf(SPA_PI / 2, {0, 1, 0});
const SPAtransf kAskew = rotate_transf(0.7, {1, 2, 3});

Body box(double x, double y, double z, const SPAtransf& place = {}) {
  return made([&](BODY*& body) { return api_make_cuboid(x, y, z, body); }, place);
}
Body frustum(double height, double x, double y, double top, const SPAtransf& place = {}) {
  return made([&](BODY*& body) { return api_make_frustum(height, x, y, top, body); }, place);
}
Body ball(double radius, const SPAtransf& place = {}) {
  return made([&](BODY*& body) { return api_make_sphere(radius, body); }, place);
}
Body ring(double major, double minor, const SPAtransf& place = {}) {
  return made([&](BODY*& body) { return api_make_torus(major, minor, body); }, place);
}
Body polyline(const std::vector<SPAposition>& points, const SPAtransf& place = {}) {
  return made([&](BODY*& body) { return api_make_wire(points, body); }, place);
}

// The first body of the SAT records.
Body restored(std::string_view records) {
  const Restored stored(satOf(records));
  check_outcome(stored.result);
  return made([&](BODY*& body) { return api_copy_body(static_cast<BODY*>(stored.entities[0]), body); });
}

// Single-sided, facing up.
Body square(double half, const SPAtransf& place = {}) {
  Body sheet =
      polyline({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}, {-half, -half, 0}}, place);
  ENTITY_LIST faces;
  check_outcome(api_cover_wires(sheet.get(), faces));
  check_outcome(api_body_to_1d(sheet.get()));
  return sheet;
}

// Keeps both.
Body combinationOf(const Body& blank, BOOL_TYPE operation, const Body& tool) {
  return made([&](BODY*& body) { return api_boolean(tool.get(), blank.get(), operation, NDBOOL_KEEP_BOTH, body); });
}

// While it lives, SPAresabs has that value.
struct ScopedResabs {
  explicit ScopedResabs(double value) : saved(std::exchange(SPAresabs, value)) {}
  ~ScopedResabs() { SPAresabs = saved; }
  double saved;
};

mass_props massOf(const Body& body) {
  mass_props props;
  check_outcome(api_body_mass_props(body.get(), props));
  return props;
}

double areaOf(const Body& body) {
  double area = 0, accuracy = 0;
  check_outcome(api_ent_area(body.get(), 0, area, accuracy));
  return area;
}

template <class T>
int countOf(const Body& body) {
  return static_cast<int>(entities_of<T>(body.get()).size());
}

TEST(Lowering, GivesBackTheSolidThatWasAdoptedWithoutSeams) {
  const double pi = SPA_PI;
  const struct {
    const char* name;
    Body body;
    double volume;
    int faces, edges;
  } cases[] = {
      {"a circle through both poles", combinationOf(ball(3), SUBTRACTION, box(8, 8, 8, at(0, 4, 0))), 18 * pi, 2, 1},
      {"a circle round no pole", combinationOf(ball(3), SUBTRACTION, box(8, 8, 8, at(6, 0, 0))), 36 * pi - 8 * pi / 3,
       2, 1},
      {"a vertex at a pole", combinationOf(ball(3), SUBTRACTION, box(4, 4, 4, at(2, 2, 2))), 31.5 * pi, 4, 6},
      {"a slanted cap", combinationOf(ball(3, kAskew), INTERSECTION, box(8, 8, 8, at(0, 0, 4))), 18 * pi, 2, 1},
      {"edges through an apex", combinationOf(frustum(6, 2, 2, 0), SUBTRACTION, box(8, 8, 8, at(4, 0, 0))), 4 * pi, 3,
       4},
      {"an elliptic cone", combinationOf(frustum(6, 2, 4, 0), SUBTRACTION, box(9, 9, 4, at(0, 0, -2))), 2 * pi, 2, 1},
      {"a bent tube", combinationOf(ring(5, 1), SUBTRACTION, box(8, 8, 8, at(4, -4, 0))), 7.5 * pi * pi, 3, 2},
      {"a tube that touches its axis", ring(2, 2), 16 * pi * pi, 1, 0},
      {"the lower half of one", combinationOf(ring(2, 2), SUBTRACTION, box(14, 14, 4, at(0, 0, 2))), 8 * pi * pi, 2, 1},
      {"a tube that crosses its axis", ring(1, 2), 2 * pi * (8 * pi / 3 + 3 * std::sqrt(3.0)), 1, 0},
      {"the lower half of a ring", combinationOf(ring(5, 1), SUBTRACTION, box(14, 14, 2, at(0, 0, 1))), 5 * pi * pi, 2,
       2},
      {"rims that start at different angles",
       combinationOf(frustum(2, 1, 1, 1), UNION, frustum(2, 1, 1, 1, rotate_transf(1, {0, 0, 1}) * at(0, 0, 2))),
       4 * pi, 3, 2},
      {"cubes that touch in an edge", combinationOf(box(2, 2, 2), UNION, box(2, 2, 2, at(2, 2, 0))), 16, 12, 23},
      {"cubes that touch in a corner", combinationOf(box(2, 2, 2), UNION, box(2, 2, 2, at(2, 2, 2))), 16, 12, 24},
  };
  for (const auto& [name, body, volume, faces, edges] : cases) {
    SCOPED_TRACE(name);
    for (const SPAtransf& motion : {SPAtransf(), reflect_transf({1, 2, 0})}) {
      ASSERT_TRUE(api_transform_entity(body.get(), motion).ok() && api_change_body_trans(body.get()).ok());
      body->changed();
      EXPECT_EQ(faultOf(body.get()), "");
      EXPECT_NEAR(massOf(body).get_volume(), volume, 1e-7 * volume);
      ASSERT_TRUE(api_regularise_entity(body.get()).ok());
      EXPECT_EQ(std::pair(countOf<FACE>(body), countOf<EDGE>(body)), std::pair(faces, edges));
    }
  }
}

TEST(Lowering, HoldsAHoleAcrossTheSeamAndOneThatTouchesARim) {
  for (double height : {0.0, 2.0}) {
    const Body pierced =
        combinationOf(frustum(6, 3, 3, 3), SUBTRACTION, frustum(8, 1, 1, 1, kAlongX * at(0, 0, height)));
    const double volume = massOf(pierced).get_volume();
    pierced->changed();
    EXPECT_EQ(faultOf(pierced.get()), "");
    EXPECT_NEAR(massOf(pierced).get_volume(), volume, 1e-6 * volume);
    if (height == 0) {
      EXPECT_EQ(countOf<EDGE>(pierced), 4);
    }
  }
}

TEST(Lowering, PutsNoSeamAlongAnEdgeThatAnotherEdgeTouches) {
  // A cavity touches the top face along half of its top circle, and the wall of a slot touches that circle elsewhere.
  const Body block = combinationOf(box(12, 12, 8, at(0, 0, -2)), UNION, box(6, 12, 2, at(3, 0, 3)));
  const Body slotted =
      combinationOf(combinationOf(block, SUBTRACTION, ring(3, 2)), SUBTRACTION, box(6, 2, 20, at(6, 0, 0)));
  const double volume = massOf(slotted).get_volume();
  slotted->changed();
  EXPECT_EQ(faultOf(slotted.get()), "");
  EXPECT_NEAR(massOf(slotted).get_volume(), volume, 1e-7 * volume);
}

// A flat square with a notch from its left side, whose sides leave its tip at a slant of 0.1. The lower side is a
// spline whose first micrometre climbs above the upper side, so that it crosses back below it 4e-6 from the tip, as an
// edge that a boolean traced between surfaces that nearly touch may do.
TEST(Lowering, TakesInWhereTwoEdgesCrossJustOffTheirVertex) {
  const Body notched = restored(R"(
body $-1 -1 $-1 $1 $-1 $-1 #
lump $-1 -1 $-1 $-1 $2 $0 #
shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #
face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward double out #
plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #
loop $-1 -1 $-1 $-1 $6 $3 #
coedge $-1 -1 $-1 $7 $12 $-1 $13 forward $5 $-1 #
coedge $-1 -1 $-1 $8 $6 $-1 $14 forward $5 $-1 #
coedge $-1 -1 $-1 $9 $7 $-1 $15 forward $5 $-1 #
coedge $-1 -1 $-1 $10 $8 $-1 $16 forward $5 $-1 #
coedge $-1 -1 $-1 $11 $9 $-1 $17 forward $5 $-1 #
coedge $-1 -1 $-1 $12 $10 $-1 $18 forward $5 $-1 #
coedge $-1 -1 $-1 $6 $11 $-1 $19 forward $5 $-1 #
edge $-1 -1 $-1 $20 0 $21 2 $6 $34 forward @7 unknown #
edge $-1 -1 $-1 $21 0 $22 2 $7 $35 forward @7 unknown #
edge $-1 -1 $-1 $22 0 $23 2 $8 $36 forward @7 unknown #
edge $-1 -1 $-1 $23 0 $24 1 $9 $37 forward @7 unknown #
edge $-1 -1 $-1 $24 0 $25 1 $10 $38 forward @7 unknown #
edge $-1 -1 $-1 $25 0 $26 2 $11 $39 forward @7 unknown #
edge $-1 -1 $-1 $26 0 $20 0.90000000000000002 $12 $40 forward @7 unknown #
vertex $-1 -1 $-1 $13 $27 #
vertex $-1 -1 $-1 $14 $28 #
vertex $-1 -1 $-1 $15 $29 #
vertex $-1 -1 $-1 $16 $30 #
vertex $-1 -1 $-1 $17 $31 #
vertex $-1 -1 $-1 $18 $32 #
vertex $-1 -1 $-1 $19 $33 #
point $-1 -1 $-1 -1 -1 0 #
point $-1 -1 $-1 1 -1 0 #
point $-1 -1 $-1 1 1 0 #
point $-1 -1 $-1 -1 1 0 #
point $-1 -1 $-1 -1 0 0 #
point $-1 -1 $-1 0 0 0 #
point $-1 -1 $-1 -1 -0.10000000000000001 0 #
straight-curve $-1 -1 $-1 -1 -1 0 1 0 0 I I #
straight-curve $-1 -1 $-1 1 -1 0 0 1 0 I I #
straight-curve $-1 -1 $-1 1 1 0 -1 0 0 I I #
straight-curve $-1 -1 $-1 -1 1 0 0 -1 0 I I #
straight-curve $-1 -1 $-1 -1 0 0 1 0 0 I I #
intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 3 0 1 1 1 2 1 0 0 0 -9.9999999999999995e-07 2.9999999999999999e-07 0 -1 -0.10000000000000001 0 0 } I I #
straight-curve $-1 -1 $-1 -1 -0.10000000000000001 0 0 -1 0 I I #)");
  EXPECT_EQ(faultOf(notched.get()), "");
  EXPECT_NEAR(areaOf(notched), 3.9500002, 1e-9);
}

// How far the edges stray from the surfaces of the faces that they bound.
double strayOf(const Body& body) {
  double farthest = 0;
  for (const COEDGE* coedge : entities_of<COEDGE>(body.get())) {
    const EDGE* edge = coedge->edge();
    const surface& carrier = coedge->face()->geometry()->equation();
    for (int i = 0; i <= 16; ++i) {
      const SPAposition point = edge->geometry()->equation().eval_position(edge->curve_range().interpolate(i / 16.0));
      farthest = std::max(farthest, distance_to_point(point, carrier.point_perp(point).position));
    }
  }
  return farthest;
}

// Open CASCADE traces where this cone meets the drum tilted across it only to within 5e-3.
constexpr double kConeHeight = 8.5, kConeRadius = 2.4;
Body coneOfLooseMeeting() {
  const SPAtransf coneAt = standing({3.4, 0, 0.8}, {-1, -0.07, 0.08}, {-0.18, 0, -2.4}, kConeHeight);
  return frustum(kConeHeight, kConeRadius, kConeRadius, 0, coneAt);
}
Body drumOfLooseMeeting() {
  return frustum(4.6, 2.5, 2.5, 2.5, standing({-1.3, 1.1, -1.7}, {0.94, 0.3, 0.15}, {-0.4, 2, -1.5}, 4.6));
}

TEST(Adoption, DrawsAnEdgeThatWasTracedLooselyWhereItsFacesMeet) {
  // Open CASCADE bounds each face by a parameter curve of its own where the cone meets the drum, which the graph does
  // not keep. Lowered again, the faces ended apart.
  const double height = kConeHeight, radius = kConeRadius;
  double total = 0;
  for (BOOL_TYPE operation : {INTERSECTION, SUBTRACTION}) {
    SCOPED_TRACE(operation);
    const Body cut = combinationOf(coneOfLooseMeeting(), operation, drumOfLooseMeeting());
    EXPECT_LT(strayOf(cut), SPAresabs);
    const double volume = massOf(cut).get_volume();
    cut->changed();
    EXPECT_EQ(faultOf(cut.get()), "");
    EXPECT_NEAR(massOf(cut).get_volume(), volume, 1e-9 * volume);
    total += volume;
  }
  EXPECT_NEAR(total, SPA_PI * radius * radius * height / 3, 1e-9 * total);
}

TEST(Adoption, DrawsAnEdgeThatIsLooseForItsSizeWhereItsFacesMeet) {
  // A thin ring of triangular section, 0.04 across, cut by a tilted drum. Open CASCADE traces where the drum meets the
  // ring's faces only to 2e-5, which a coarse SPAresabs lets pass but which is no small share of the cut. Lowered again
  // with their faces bounded by those curves, the pieces gained or lost more than 1e-4 of their volume.
  const ScopedResabs coarse(1e-5);
  const Body ring =
      combinationOf(combinationOf(frustum(2, 4.504, 4.504, 3.416), INTERSECTION, frustum(2, 2.496, 2.496, 4.824)),
                    SUBTRACTION, frustum(4, 3.85, 3.85, 3.85));
  const SPAvector up(0.0343, 0.7055, 0.7079);
  const Body drum =
      frustum(4.63, 3.32, 3.32, 3.32, standing({0.016, -2.339, -1.808}, up, up * SPAvector(1, 0, 0), 4.63));
  // By Pappus. The section's corners lie where the cones r = 3.96 - 0.544 z and r = 3.66 + 1.164 z and the wall
  // r = 3.85 meet.
  const double apex = 3.66 + 1.164 * 0.3 / 1.708, base = 0.11 / 0.544 - 0.19 / 1.164;
  const double whole = 2 * SPA_PI * (base * (apex - 3.85) / 2) * (apex + 2 * 3.85) / 3;
  double total = 0;
  for (BOOL_TYPE operation : {INTERSECTION, SUBTRACTION}) {
    SCOPED_TRACE(operation);
    const Body piece = combinationOf(ring, operation, drum);
    const double volume = massOf(piece).get_volume();
    piece->changed();
    EXPECT_EQ(faultOf(piece.get()), "");
    EXPECT_NEAR(massOf(piece).get_volume(), volume, 1e-8 * volume);
    total += volume;
  }
  EXPECT_NEAR(total, whole, 1e-8 * whole);
}

TEST(Adoption, SurvivorsStayTheSameObjectsAndTheRestAreLost) {
  const Body block = box(4, 4, 4);
  const std::vector<FACE*> before = entities_of<FACE>(block.get());
  ASSERT_TRUE(api_boolean(box(6, 6, 2, at(0, 0, 2)).release(), block.get(), SUBTRACTION).ok());

  const std::vector<FACE*> after = entities_of<FACE>(block.get());
  EXPECT_TRUE(before.front()->is_lost());
  EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));
  EXPECT_EQ(api_reverse_face(before.front()).error_number(), API_LOST_ENTITY);
}

TEST(Adoption, AnEdgeMarkedNoMergeKeepsItsFacesApart) {
  for (bool marked : {false, true}) {
    const Body left = square(1);
    ENTITY_LIST edges;
    if (marked) api_get_edges(left.get(), edges);
    ASSERT_TRUE(api_set_no_merge_attrib(edges).ok());
    const Body both = combinationOf(left, UNION, square(1, rotate_transf(SPA_PI, {1, 0, 0}) * at(2, 0, 0)));
    EXPECT_EQ(countOf<FACE>(both), marked ? 2 : 1);
    EXPECT_EQ(countOf<EDGE>(both), marked ? 7 : 4);
    EXPECT_NEAR(areaOf(both), 8, 1e-9);
  }
}

TEST(Booleans, ASingleSidedSheetIsTheHalfSpaceBehindIt) {
  // The second ball lies wholly behind the sheet, and the third wholly in front.
  const Body balls = combinationOf(combinationOf(ball(3), UNION, ball(1, at(0, 0, -9))), UNION, ball(2, at(0, 0, 9)));
  const Body sheet = square(4, at(0, 0, 2));
  const double unit = 4 * SPA_PI / 3, cap = 8 * SPA_PI / 3;
  EXPECT_NEAR(massOf(combinationOf(sheet, INTERSECTION, balls)).get_volume(), 28 * unit - cap, 1e-6);
  EXPECT_NEAR(massOf(combinationOf(balls, SUBTRACTION, sheet)).get_volume(), 8 * unit + cap, 1e-6);
  EXPECT_NEAR(areaOf(combinationOf(sheet, INTERSECTION, square(1, kAlongX * at(0, 0, 2.5)))), 1, 1e-9);

  BODY* result = nullptr;
  EXPECT_EQ(api_boolean(balls.get(), square(1).get(), INTERSECTION, NDBOOL_KEEP_BOTH, result).error_number(),
            BOOLEAN_FAILED);
}

TEST(Booleans, DistantHolesAndBossesComeThroughUnchanged) {
  Body plate = box(100, 20, 4);
  for (int i = 0; i < 9; ++i) {
    plate = combinationOf(plate, SUBTRACTION, frustum(6, 1, 1, 1, at(10 * i - 40, -5, 0)));
    plate = combinationOf(plate, UNION, box(2, 2, 2, at(10 * i - 40, 5, 3)));
  }
  const double whole = 8000 + 9 * (8 - 4 * SPA_PI);
  const struct {
    Body tool;
    double removed;
    int lumps;
  } cases[] = {
      {box(2, 2, 2, at(5, 0, 2)), 4, 1},                 // a pocket between the features
      {box(2, 30, 6, at(5, 0, 0)), 160, 2},              // a cut that parts the faces that they sit in
      {box(4, 4, 2, at(0, 5, 4)), 4, 1},                 // the top of a boss alone
      {ball(1, at(5, 0, 0)), 4 * SPA_PI / 3, 1},         // a void
      {box(4, 4, 6, at(0, -5, 0)), 64 - 4 * SPA_PI, 1},  // all round a hole
  };
  for (const auto& [tool, removed, lumps] : cases) {
    const Body cut = combinationOf(plate, SUBTRACTION, tool);
    EXPECT_EQ(faultOf(cut.get()), "");
    EXPECT_NEAR(massOf(cut).get_volume(), whole - removed, 1e-7);
    EXPECT_EQ(countOf<LUMP>(cut), lumps);
  }
}

TEST(Booleans, SolidsThatCrossAreNeverUnitedAsTheyAre) {
  // The apex of the cone lies on the tube, and the two cross there. With the seams where they first lie, the
  // intersection misses lines and no operation comes out plausible; the union must not take them for solids that only
  // touch and give both unchanged.
  const Body cone = frustum(6, 3, 3, 0, rotate_transf(-SPA_PI / 2, {0, 0, 1}) * at(1, 2, -2));
  const Body tube = ring(3, 1, rotate_transf(-SPA_PI / 2, {1, 0, 0}) * at(-2, 1, 1));
  const Body both = combinationOf(cone, UNION, tube);
  EXPECT_EQ(faultOf(both.get()), "");
  EXPECT_EQ(countOf<LUMP>(both), 1);
  const double common = massOf(combinationOf(cone, INTERSECTION, tube)).get_volume();
  EXPECT_GT(common, 2);
  EXPECT_NEAR(massOf(both).get_volume() + common, massOf(cone).get_volume() + massOf(tube).get_volume(), 1e-6);

  // Inside the cone and just outside the tube.
  point_containment containment{};
  check_outcome(api_point_in_body({1.166, 1.127, -1.448}, both.get(), containment));
  EXPECT_EQ(containment, point_inside);
}

TEST(Booleans, AnOverlapThatTheIntersectionMissesIsNeverTakenForNone) {
  // A piece of a ball, cut off by two planes, that the wall and top of a wide cylinder cross. At a fine tolerance the
  // boolean misses those lines, and the blank as it was, or beside the cylinder in a union, had a possible volume.
  const Body ballPiece = restored(R"(
body $-1 -1 $-1 $1 $-1 $-1 #
lump $-1 -1 $-1 $-1 $2 $0 #
shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #
face $-1 -1 $-1 $16 $5 $2 $-1 $4 forward single #
plane-surface $-1 -1 $-1 6 1.9999999999999996 -4 8.8817841970012528e-17 0.80000000000000004 0.59999999999999998 -6.661338147750939e-17 -0.59999999999999998 0.80000000000000004 forward_v I I I I #
loop $-1 -1 $-1 $-1 $6 $3 #
coedge $-1 -1 $-1 $13 $13 $19 $7 reversed $5 $-1 #
edge $-1 -1 $-1 $9 -1.0204650534085253 $11 2.4204650534085257 $6 $8 forward @7 unknown #
straight-curve $-1 -1 $-1 -1.0000000000000002 -1.4199999999999997 0.56000000000000005 -8.8817841970012528e-17 -0.59999999999999998 0.80000000000000004 I I #
vertex $-1 -1 $-1 $7 $10 #
point $-1 -1 $-1 -1.0000000000000002 -0.80772096795488457 -0.25637204272682024 #
vertex $-1 -1 $-1 $7 $12 #
point $-1 -1 $-1 -1.0000000000000004 -2.8722790320451148 2.4963720427268203 #
coedge $-1 -1 $-1 $6 $6 $26 $14 forward $5 $-1 #
edge $-1 -1 $-1 $9 3.668102463561862 $11 5.7566754972075174 $13 $15 forward @7 unknown #
ellipse-curve $-1 -1 $-1 1.776356839400252e-17 -1.8399999999999999 1.1200000000000001 8.8817841970012528e-17 0.80000000000000004 0.59999999999999998 -1.2264167036241606e-32 -1.1939849245279439 1.591979899370592 1 I I #
face $-1 -1 $-1 $23 $18 $2 $-1 $17 reversed single #
plane-surface $-1 -1 $-1 -1.0000000000000004 -5 5 -1 0 -1.1102230246251565e-16 0 1 0 forward_v I I I I #
loop $-1 -1 $-1 $-1 $19 $16 #
coedge $-1 -1 $-1 $20 $20 $6 $7 forward $18 $-1 #
coedge $-1 -1 $-1 $19 $19 $27 $21 reversed $18 $-1 #
edge $-1 -1 $-1 $9 5.5239559924969885 $11 8.8970050578654085 $20 $22 forward @7 unknown #
ellipse-curve $-1 -1 $-1 -1 -2 0.99999999999999989 -1 0 -1.1102230246251565e-16 1.9229626863835638e-16 0 -1.7320508075688772 1 I I #
face $-1 -1 $-1 $-1 $25 $2 $-1 $24 forward single #
sphere-surface $-1 -1 $-1 0 -2 1 2 1.1102230246251565e-16 1 0 0 0 1 forward_v I I I I #
loop $-1 -1 $-1 $-1 $26 $23 #
coedge $-1 -1 $-1 $27 $27 $13 $14 reversed $25 $-1 #
coedge $-1 -1 $-1 $26 $26 $20 $21 forward $25 $-1 #)"),
             drum = restored(R"(
body $-1 -1 $-1 $1 $-1 $-1 #
lump $-1 -1 $-1 $-1 $2 $0 #
shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #
face $-1 -1 $-1 $17 $5 $2 $-1 $4 forward single #
cone-surface $-1 -1 $-1 1 1 -3 0 0 1 4.4408920985006262e-16 4 0 1 I I 0 1 4 forward I I I I #
loop $-1 -1 $-1 $11 $6 $3 #
coedge $-1 -1 $-1 $6 $6 $20 $7 forward $5 $-1 #
edge $-1 -1 $-1 $9 0 $9 6.2831853071795862 $6 $8 forward @7 unknown #
ellipse-curve $-1 -1 $-1 1 1 -3 0 0 1 4.4408920985006262e-16 4 0 1 I I #
vertex $-1 -1 $-1 $7 $10 #
point $-1 -1 $-1 1.0000000000000004 5 -3 #
loop $-1 -1 $-1 $-1 $12 $3 #
coedge $-1 -1 $-1 $12 $12 $24 $13 reversed $11 $-1 #
edge $-1 -1 $-1 $15 0 $15 6.2831853071795862 $12 $14 forward @7 unknown #
ellipse-curve $-1 -1 $-1 1 1 1 0 0 1 4.4408920985006262e-16 4 0 1 I I #
vertex $-1 -1 $-1 $13 $16 #
point $-1 -1 $-1 1.0000000000000004 5 1 #
face $-1 -1 $-1 $21 $19 $2 $-1 $18 forward single #
plane-surface $-1 -1 $-1 1 1 -3 0 0 -1 1.1102230246251565e-16 1 0 forward_v I I I I #
loop $-1 -1 $-1 $-1 $20 $17 #
coedge $-1 -1 $-1 $20 $20 $6 $7 reversed $19 $-1 #
face $-1 -1 $-1 $-1 $23 $2 $-1 $22 forward single #
plane-surface $-1 -1 $-1 1 1 1 0 0 1 1.1102230246251565e-16 1 0 forward_v I I I I #
loop $-1 -1 $-1 $-1 $24 $21 #
coedge $-1 -1 $-1 $24 $24 $12 $13 forward $23 $-1 #)");
  const double whole = massOf(ballPiece).get_volume(),
               common = massOf(combinationOf(ballPiece, INTERSECTION, drum)).get_volume();
  EXPECT_NEAR(common, 0.9803, 1e-3);
  EXPECT_NEAR(massOf(combinationOf(ballPiece, SUBTRACTION, drum)).get_volume(), whole - common, 1e-6);

  const ScopedResabs fine(1e-8);  // the module's own, below Open CASCADE's floor
  const double expected[] = {whole + massOf(drum).get_volume() - common, common, whole - common};
  for (BOOL_TYPE operation : {UNION, INTERSECTION, SUBTRACTION}) {
    BODY* result = nullptr;
    if (!api_boolean(drum.get(), ballPiece.get(), operation, NDBOOL_KEEP_BOTH, result).ok()) continue;
    EXPECT_NEAR(massOf(Body(result)).get_volume(), expected[operation], 1e-4) << "operation " << operation;
  }
}

TEST(Booleans, WiresJoinAndAreCutBySolids) {
  const Body joined =
      combinationOf(polyline({{-3, 0, 0}, {0, 0, 0}}), UNION, polyline({{3, 2, 0}, {3, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(std::pair(countOf<WIRE>(joined), countOf<EDGE>(joined)), std::pair(1, 2));
  const Body parted = combinationOf(joined, SUBTRACTION, ball(1));
  double length = 0;
  for (const EDGE* edge : entities_of<EDGE>(parted.get())) length += edge->length();
  EXPECT_EQ(countOf<WIRE>(parted), 2);
  EXPECT_NEAR(length, 6, 1e-9);
  EXPECT_EQ(faultOf(parted.get()), "");
}

TEST(Sheets, UnhookingFacesOneByOneEmptiesTheBody) {
  const Body can = frustum(2, 1, 1, 1);
  double area = 0;
  for (FACE* face : entities_of<FACE>(can.get())) {
    area += areaOf(made([&](BODY*& piece) { return api_unhook_face(face, piece); }));
    EXPECT_EQ(faultOf(can.get()), "");
  }
  EXPECT_NEAR(area, 6 * SPA_PI, 1e-9);
  EXPECT_EQ(can->lump(), nullptr);
}

TEST(Measures, AreNotThrownByAnEdgeThatStopsShortOfItsVertex) {
  // A thin slice of a tube, cut off by the plane x = -2, and one of the lines where that plane meets the tube's wall
  // stopping a little short of its top vertex, as a redrawn edge may. Its wall's faces are wide, so a gap in their
  // loops, once measured as a strip across the whole face, was no small share of the volume.
  const double height = 0.01, inner = 4, outer = 4.01;
  const Body tube = combinationOf(frustum(height, outer, outer, outer), SUBTRACTION, frustum(1, inner, inner, inner));
  const Body slice = combinationOf(tube, SUBTRACTION, box(10, 10, 1, at(-7, 0, 0)));
  const auto isUpright = [](const EDGE* edge) {
    const auto* line = equation_of<straight>(edge);
    return line && std::abs(line->eval_direction(0).z()) > 0.99;
  };
  const std::vector<EDGE*> edges = entities_of<EDGE>(slice.get());
  EDGE* upright = *std::ranges::find_if(edges, isUpright);
  const SPAinterval range = upright->curve_range();
  const double shortfall = 1e-6 / upright->geometry()->equation().eval_deriv(0).len();
  upright->set_curve_range({range.start_pt(), range.end_pt() - shortfall});
  slice->changed();

  // Of a disc of that radius: the share beyond x = -2, and the arc and the chord that bound it.
  const auto segment = [](double radius) {
    return radius * radius * std::acos(-2 / radius) + 2 * std::sqrt(radius * radius - 4);
  };
  const auto arc = [](double radius) { return 2 * radius * std::acos(-2 / radius); };
  const auto chord = [](double radius) { return 2 * std::sqrt(radius * radius - 4); };
  const double volume = height * (segment(outer) - segment(inner));
  const double area =
      2 * (segment(outer) - segment(inner)) + height * (arc(outer) + arc(inner) + chord(outer) - chord(inner));
  EXPECT_EQ(faultOf(slice.get()), "");
  EXPECT_NEAR(massOf(slice).get_volume(), volume, 1e-7 * volume);
  EXPECT_NEAR(areaOf(slice), area, 1e-7 * area);
}

TEST(Check, FindsBrokenLinksStrayVerticesAndSolidsThatAreInsideOut) {
  const Body torn = box(1, 1, 1), dented = box(1, 1, 1), inverted = ball(1);
  entities_of<COEDGE>(torn.get()).front()->set_previous(nullptr);
  entities_of<VERTEX>(dented.get()).front()->geometry()->set_coords({0, 0, 0.1});
  ASSERT_TRUE(api_reverse_body(inverted.get()).ok());
  EXPECT_EQ(faultOf(torn.get()), "a loop differs in its two directions");
  EXPECT_EQ(faultOf(dented.get()), "vertices, edges and faces lie too far apart");
  EXPECT_EQ(faultOf(inverted.get()), "a solid is inside out");
}

// One body with the lumps of both, as stored data may hold it.
Body withLumpsOf(Body first, Body second) {
  for (BODY* body : {first.get(), second.get()}) check_outcome(api_change_body_trans(body, nullptr));
  LUMP* added = second->lump();
  second->set_lump(nullptr);
  added->set_body(first.get());
  added->set_next(first->lump());
  first->set_lump(added);
  return first;
}

TEST(Check, FindsLumpsThatOverlapButLetThemTouch) {
  const struct {
    const char* name;
    Body body;
    const char* fault;
  } cases[] = {
      {"crossing boxes", withLumpsOf(box(2, 2, 2), box(2, 2, 2, at(1, 1, 1))), "two lumps overlap"},
      {"a ball in a ball", withLumpsOf(ball(2, kAskew), ball(1, at(0.5, 0, 0))), "two lumps overlap"},
      {"a cone through a ring", withLumpsOf(ring(3, 1), frustum(4, 2, 1, 0, at(3, 0, 0))), "two lumps overlap"},
      {"boxes face to face", withLumpsOf(box(2, 2, 2), box(2, 2, 2, at(2, 0.5, 0))), ""},
      {"a ball on a box", withLumpsOf(box(2, 2, 2), ball(1, at(0, 0, 2))), ""},
  };
  for (const auto& [name, body, fault] : cases) EXPECT_EQ(faultOf(body.get()), fault) << name;
}

// A body of many curved faces takes long to lower, so lowering looks at the time as it goes, as it does before each
// attempt of a boolean on other seams.
TEST(Deadlines, EndLoweringPartWay) {
  Body plate = box(40, 40, 2);
  for (int i = 0; i < 16; ++i)
    plate = combinationOf(plate, SUBTRACTION, frustum(4, 1, 1, 1, at(8 * (i % 4) - 12, 8 * (i / 4) - 12, 0)));
  plate->changed();
  const std::function<void()> lowerings[] = {[&] { kernel::twinOf(plate.get()); },
                                             [&] { kernel::twistedTwinOf(plate.get(), kernel::kTwists.front()); }};
  for (const auto& lowering : lowerings) {
    const kernel::OperationTime time;
    const StepsInTime steps(countOf<FACE>(plate) / 2);
    EXPECT_EQ(kernel::apiCall(lowering).error_number(), API_TIMED_OUT);
    EXPECT_TRUE(StepsInTime::ranOut());
    EXPECT_FALSE(plate->twin());
  }
  EXPECT_EQ(faultOf(plate.get()), "");
  EXPECT_NEAR(massOf(plate).get_volume(), 3200 - 16 * 2 * SPA_PI, 1e-7);
}

// Checking the result of a boolean of curved solids classifies points, which takes milliseconds each on a solid of some
// hundred faces, so it looks at the time as it goes. Here the time runs out just after the boolean itself has run,
// before the other operations that witness its result.
TEST(Deadlines, EndTheChecksOfABoolean) {
  const Body cone = coneOfLooseMeeting(), drum = drumOfLooseMeeting();
  const TopoDS_Shape blank = kernel::twinOf(cone.get()).shape(), tool = kernel::twinOf(drum.get()).shape();
  const kernel::OperationTime time;
  const StepsInTime inTime(1);
  const int runs = kernel::OperationTime::runs();
  const outcome checked = kernel::apiCall([&] { kernel::combinedSolids(blank, tool, SUBTRACTION); });
  EXPECT_EQ(checked.error_number(), API_TIMED_OUT);
  EXPECT_EQ(kernel::OperationTime::runs() - runs, 1);
}

// Wherever its time runs out, a boolean fails as timed out or keeps the best result of the attempts that it finished by
// then, and so does it wherever the time runs out later. Where the cone meets the drum is traced loosely, so the
// boolean tries other seams after its first result. Every step would take a minute; two dozen, the last among them, do.
TEST(Deadlines, EndABooleanWithTheBestResultThatItHasByThen) {
  const Body cone = coneOfLooseMeeting(), drum = drumOfLooseMeeting();
  const auto common = [&](BODY*& result) {
    return api_boolean(drum.get(), cone.get(), INTERSECTION, NDBOOL_KEEP_BOTH, result);
  };
  const double volume = massOf(made(common)).get_volume();
  const int steps = stepsOf([&] { made(common); });
  int kept = 0, firstKept = -1;
  for (int sample = 0; sample <= 24; ++sample) {
    const int inTime = (steps - 1) * sample / 24;
    SCOPED_TRACE("steps in time " + std::to_string(inTime) + " of " + std::to_string(steps));
    BODY* result = nullptr;
    const StepsInTime runsOut(inTime);
    const outcome combined = common(result);
    const Body held(result);
    EXPECT_TRUE(StepsInTime::ranOut());
    if (combined.ok()) {
      if (firstKept < 0) firstKept = inTime;
      ++kept;
      EXPECT_EQ(faultOf(held.get()), "");
      EXPECT_NEAR(massOf(held).get_volume(), volume, 1e-6 * volume);
    } else {
      EXPECT_EQ(combined.error_number(), API_TIMED_OUT);
      EXPECT_LT(firstKept, 0);
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_NEAR(massOf(cone).get_volume(), SPA_PI * kConeRadius * kConeRadius * kConeHeight / 3, 1e-9);
}

TEST(Boxes, AreTightRoundTrimmedSplines) {
  const Body dome = made([](BODY*& body) { return api_convert_to_spline(ball(2, kAskew).get(), body); });
  const Body cap = combinationOf(dome, INTERSECTION, box(6, 6, 6, at(0, 0, 4)));
  SPAposition low, high;
  ASSERT_TRUE(api_get_entity_box(cap.get(), low, high).ok());
  EXPECT_TRUE(same_point(low, {-std::sqrt(3.0), -std::sqrt(3.0), 1}, 1e-5));
  EXPECT_TRUE(same_point(high, {std::sqrt(3.0), std::sqrt(3.0), 2}, 1e-5));
}

TEST(Boxes, AreTightRoundBulgingFacesInTheWorld) {
  const Body dome = combinationOf(ball(2), INTERSECTION, box(6, 6, 6, at(0, 0, 3)));
  ASSERT_TRUE(api_transform_entity(dome.get(), rotate_transf(SPA_PI / 6, {1, 0, 0}) * scale_transf(2)).ok());
  SPAposition low, high;
  ASSERT_TRUE(api_get_entity_box(dome.get(), low, high).ok());
  EXPECT_TRUE(same_point(low, {-4, -4, -2}, 1e-9));
  EXPECT_TRUE(same_point(high, {4, 2 * std::sqrt(3.0), 4}, 1e-9));
}

}  // namespace
