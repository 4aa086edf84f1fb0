/*
 * Restores sample files and hand-written records, saves them in other forms, and compares the
 * outcome as text or as geometry. Many tests bring data to kSat700 text through converted, so that
 * two sets of records can be compared as plain strings. Others build entities with the api, write
 * them with savedAs and inspect what Restored reads back. Bodies and copies made through the api
 * are deleted by the test that made them.
 */
#include <gtest/gtest.h>

#include "kernel/attrib.h"
#include "kernel/copy.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "support/data_file.h"
#include "support/kernel_bodies.h"
#include "support/stored_text.h"

namespace {

// The sheet z = u v over [0, 2] x [0, 1] with one loop of one closed edge, as a procedural modeler would write it:
// tolerant topology, a subshell, a surface that is defined inside the edge's curve, and a parameter curve that refers
// to that curve.
constexpr const char* kProceduralSheet = R"(
-0 body $-1 -1 $-1 $1 $-1 $-1 #
-1 lump $-1 -1 $-1 $-1 $2 $0 #
-2 shell $-1 -1 $-1 $-1 $3 $-1 $-1 $1 #
-3 subshell $-1 -1 $-1 $-1 $-1 $-1 $4 $-1 #
-4 face $-1 -1 $-1 $-1 $5 $2 $3 $11 forward double out #
-5 loop $-1 -1 $-1 $-1 $6 $4 #
-6 tcoedge-coedge $-1 -1 $-1 $6 $6 $-1 $7 reversed $5 $12 -3 0 #
-7 tedge-edge $-1 -1 $-1 $8 0 $8 3 $6 $10 forward @14 tangent_convex 0.001 #
-8 tvertex-vertex $-1 -1 $-1 $7 $9 0.001 #
-9 point $-1 -1 $-1 0 0 0 #
-10 intcurve-curve $-1 -1 $-1 forward { surfintcur full nubs 1 closed 4 0 1 1 1 2 1 3 1
  0 0 0  0 1 0  2 0 0  0 0 0  0.001
  spline forward { sweepsur intcurve forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 9 9 9 0 } I I
    nubs 1 open 2 0 1 1 1 0 0 1 1
    full nurbs 1 1 both open open none none 2 2  0 1 2 1  0 1 1 1
    0 0 0 1  2 0 0 1  0 1 0 1  2 1 2 1  0.0001 0 0 0 0 0 0 } I I I I
  plane 0 0 0 0 0 1 1 0 0 forward_v I I I I
  nubs 1 closed 4 0 1 1 1 2 1 3 1  0 0  0 1  2 0  0 0
  nullbs I I 0 0 0 } I I #
-11 spline-surface $-1 -1 $-1 forward { ref 1 } I I I I #
-12 pcurve $-1 -1 $-1 -1 $10 0 0 #)";

// Other programs write the matrix of a body's transform to six digits, a hair from a turn. It is read as that turn,
// mirrored or not, so that the body keeps its shape and can be modelled; a real stretch is refused as damage.
TEST(Records, ATransformWrittenToSixDigitsIsReadAsATurn) {
  // The second matrix is the first with its top row negated, which flips the sign of the
  // determinant and makes it a mirror. The other two have a determinant of 1 to within the six
  // digits.
  constexpr const char* kTurns[] = {
      "0.781639 0.550117 -0.293958 -0.482929 0.83203 0.272956 0.39474 -0.0713925 0.916015",
      "-0.781639 -0.550117 0.293958 -0.482929 0.83203 0.272956 0.39474 -0.0713925 0.916015",
      "-0.672491 0.737151 0.0660625 -0.222539 -0.286531 0.931867 0.705856 0.61197 0.356734",
  };
  const std::string box = dataFile("moved_box.sat");
  const std::string identity = "1 0 0 0 1 0 0 0 1 10 0 0 1";
  for (const char* turn : kTurns) {
    SCOPED_TRACE(turn);
    std::string text = box;
    // The run holds nine numbers of the matrix, three of the shift and the scale. The shift of 10
    // along x stays and the scale goes from 1 to 2. If the sample no longer held this run, find
    // would give npos and replace would throw.
    text.replace(text.find(identity), identity.size(), std::string(turn) + " 10 0 0 2");
    const Restored restored(text);
    ASSERT_TRUE(restored.result.ok()) << restored.result.error_number();
    BODY* body = entity_cast<BODY>(restored.entities[0]);
    const SPAtransf& transform = get_owner_transf(body);
    EXPECT_FALSE(transform.shear());
    EXPECT_NEAR(transform.scaling(), 2, 1e-5);
    EXPECT_EQ(faultOf(body), "");
    // A scale of 2 multiplies the volume by 2^3 = 8, so the box of 24 comes to 192. The mirrored
    // matrix has to give the same positive volume, not its negative.
    EXPECT_NEAR(volumeOf(body), 24 * 8, 1e-3);
  }
}

TEST(Records, EveryFormOfASampleGivesTheSameRecordsAgain) {
  // A form is a version number combined with flags for text or binary and, optionally, sequence
  // numbers.
  constexpr SatVersionWord kForms[] = {kSat700,           kSab700,          kSat700 | kSatSequenceNumbers,
                                       kSatText | 600,    kSatBinary | 500, kSatText | 21200,
                                       kSatBinary | 22300};
  for (const std::string& bytes : {dataFile("cone.sat"), dataFile("torus.sat"), dataFile("rounded_box.sat"),
                                   dataFile("moved_box.21800.sab"), satOf(kProceduralSheet)}) {
    const std::string text = converted(bytes, kSat700);
    // Each form is written from the kSat700 text and converted back to it. The strings must match
    // to the last character, so a form that drops a digit, a field or the order of the records
    // fails here.
    for (const SatVersionWord form : kForms) EXPECT_EQ(converted(converted(text, form), kSat700), text) << form;
  }
}

TEST(Records, WeWriteTheLayoutOfOtherPrograms) {
  const std::string text = converted(dataFile("cone.sat"), kSat700);
  for (const char* record :
       {"body $-1 -1 $-1 $1 $-1 $-1 #", "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 3 0 0 1 I I #", " forward @7 unknown #",
        "1 I I -0.51449575542752657 0.85749292571254421 3 forward I I I I #", "End-of-ACIS-data"}) {
    EXPECT_EQ(occurrences(text, record), 1) << record;
  }
  // The same records in another order, and with another header, have the same size.
  const auto recordBytes = [](const std::string& binary) { return binary.rfind('\x11') - binary.find("body"); };
  // Measuring from the first "body" to the last 0x11 leaves out the header before the records and
  // the end marker after them.
  EXPECT_EQ(recordBytes(converted(dataFile("moved_box.sat"), kSab700)), recordBytes(dataFile("moved_box.sab")));
  EXPECT_TRUE(converted(dataFile("cone.sat"), kSatBinary | 21800).starts_with("ASM BinaryFile4"));
  // A version that cannot be written makes the conversion throw; it does not fall back to a
  // neighbouring one.
  EXPECT_THROW(converted(dataFile("cone.sat"), kSatText | 1500), acis_exception);
  EXPECT_THROW(converted(dataFile("cone.sat"), kSatText | 106), acis_exception);
}

// Edges are compared at the middle of their ranges because the ends alone prove too little: on a
// closed curve, an arc and its complement share both end points but not the middle. The comparison
// pairs edges by position in the two lists, so it also relies on the edges coming back in the same
// order.
TEST(Records, VersionFourFindsEdgeRangesFromTheVertices) {
  const Restored original(dataFile("notched_sphere.sat"));
  const Restored old(savedAs(original.entities, kSatText | 400));
  const std::vector<EDGE*> before = entities_of<EDGE>(original.entities.first());
  const std::vector<EDGE*> after = entities_of<EDGE>(old.entities.first());
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(same_point(after[i]->position_at(after[i]->param_range().mid_pt()),
                           before[i]->position_at(before[i]->param_range().mid_pt())));
  }
}

TEST(Records, ProceduralGeometryIsReadAsItsApproximation) {
  const Restored sheet(satOf(kProceduralSheet));
  ASSERT_TRUE(sheet.result.ok()) << sheet.result.get_error_info()->error_message();
  const FACE* face = entities_of<FACE>(sheet.entities.first()).at(0);
  EXPECT_EQ(face->sides(), DOUBLE_SIDED);
  const surface& support = face->geometry()->equation();
  // The face's own surface is just { ref 1 }, so this point comes out right only if the reference
  // is resolved to the spline nested in the edge's curve. With z = u v, the parameters (1.5, 0.5)
  // give a height of 0.75.
  EXPECT_TRUE(same_point(support.eval_position({1.5, 0.5}), {1.5, 0.5, 0.75}));

  const COEDGE* coedge = face->loop()->start();
  ASSERT_NE(coedge->geometry(), nullptr);
  // The coedge runs against its edge, so the parameter changes sign: -0.5 here is 0.5 on the edge.
  // That is halfway between the curve's first two points, (0, 0, 0) and (0, 1, 0), and both routes
  // must lead to (0, 0.5, 0).
  const SPAposition onSurface = support.eval_position(coedge->geometry()->equation().eval_position(-0.5));
  EXPECT_TRUE(same_point(onSurface, {0, 0.5, 0}));
  EXPECT_TRUE(same_point(onSurface, coedge->edge()->position_at(0.5)));
}

TEST(Records, SplinesThatCannotBeEvaluatedAreRefused) {
  // Counting the nested definitions from 0, surfintcur is 0, sweepsur 1 and exactcur 2. So ref 3
  // names nothing, and ref 2 names a curve where a surface is due. The later edits give a huge
  // count of knots, a huge multiplicity, knots that run 0, 7, 2, 3, a negative weight, and a
  // parameter curve that refers to a point.
  const std::pair<const char*, const char*> edits[] = {
      {"surfintcur full nubs 1 closed", "surfintcur summary 1 closed"},
      {"full nurbs 1 1 both", "none 1 1 both"},
      {"{ ref 1 }", "{ ref 3 }"},
      {"{ ref 1 }", "{ ref 2 }"},
      {"closed 4 0 1 1 1", "closed 400000000 0 1 1 1"},
      {"closed 4 0 1 1 1", "closed 4 0 1 1 400000000"},
      {"closed 4 0 1 1 1", "closed 4 0 1 7 1"},
      {"2 1 2 1  0.0001", "2 1 2 -1  0.0001"},
      {"-1 $10 0 0", "-1 $9 0 0"},
  };
  for (const auto& [from, to] : edits)
    EXPECT_FALSE(Restored(satOf(edited(kProceduralSheet, from, to))).result.ok()) << to;
}

TEST(Records, ACurveOnASurfaceKeepsItsDefinition) {
  const std::string text = converted(satOf(edited(kProceduralSheet, "surfintcur", "parcur")), kSab700);
  const Restored sheet(text);
  const auto* equation = equation_of<intcurve>(entities_of<EDGE>(sheet.entities.first()).at(0));
  ASSERT_NE(equation->par_cur(), nullptr);
  // The curve and the face must end up with one and the same surface, not two equal ones. When
  // saved, that surface is therefore defined once and referred to from the other place, which is
  // why "exactsur" occurs a single time below.
  EXPECT_EQ(equation->par_cur()->surf, equation_of<spline>(entities_of<FACE>(sheet.entities.first()).at(0))->sur());
  EXPECT_EQ(occurrences(savedAs(sheet.entities, kSat700), "exactsur"), 1);
}

TEST(Records, EquationsComeBackExactly) {
  // Mirroring, scaling and shifting together turn the round numbers below into long fractions, so
  // a form that rounds them would be noticed.
  const SPAtransf mirrored = reflect_transf({1, 2, 3}) * scale_transf(1.7) * translate_transf({4, 5, 6});
  const ellipse oval({1, 2, 3}, {0, 0, 1}, {3, 0, 0}, 0.5);
  const torus ring({1, 1, 1}, {0, 1, 1}, 5, 2);
  const SPAbox everything({-20, -20, -20}, {20, 20, 20});
  SURFACE surfaces[] = {SURFACE(plane({1, 2, 3}, {1, 1, 0})),
                        SURFACE(cone(oval, -0.6, 0.8)),
                        SURFACE(sphere({}, 2)),
                        SURFACE(ring),
                        SURFACE(spline(bs3_surface_make_sur(ring, everything))),
                        SURFACE(spline(bs3_surface_make_sur(sphere({}, 2), everything), 0.01))};
  CURVE curves[] = {CURVE(oval), CURVE(intcurve(bs3_curve_make_cur(oval, {0, SPA_2PI}), 0.01))};
  for (const SatVersionWord form : {kSat700, kSab700}) {
    // The loop changes the surfaces themselves, so the changes add up: the kSab700 pass mirrors
    // and negates again what the kSat700 pass left, and saves different equations. The second
    // range has an infinite end, which must survive both forms too.
    for (SURFACE& geometry : surfaces) {
      (geometry.equation_for_update() *= mirrored).negate().subset_range = {SPAinterval(0, 1),
                                                                            SPAinterval(0.5, SPA_INFINITY)};
      const Restored read(savedAs({&geometry}, form));
      // A failed read stops at the first half of the condition, so the entity list is not touched
      // when nothing was restored.
      EXPECT_TRUE(read.result.ok() && entity_cast<SURFACE>(read.entities.first())->equation() == geometry.equation())
          << &geometry - surfaces;
    }
    for (CURVE& geometry : curves) {
      (geometry.equation_for_update() *= mirrored).negate().limit({-1, 1});
      const Restored read(savedAs({&geometry}, form));
      EXPECT_TRUE(read.result.ok() && entity_cast<CURVE>(read.entities.first())->equation() == geometry.equation())
          << &geometry - curves;
    }
  }
}

// A line's direction and scale are stored as their product.
TEST(Records, AScaledLineGivesTheSameRecordAgain) {
  // Splitting the product into a unit direction and a scale, then multiplying them again, can
  // shift the last digit. One line might come through by luck, so 499 uneven ones are tried.
  for (int i = 1; i < 500; ++i) {
    CURVE line(straight({}, {1, 0.37 * i, -7.0 / i}, 0.11 * i));
    const std::string text = savedAs({&line}, kSat700);
    ASSERT_EQ(converted(text, kSat700), text);
  }
}

TEST(Records, WiresLooseEntitiesAndMarksSurvive) {
  const SPAposition corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}};
  BODY* wire = nullptr;
  ASSERT_TRUE(api_make_wire(corners, wire).ok());
  EDGE* edge = entities_of<EDGE>(wire).at(1);
  api_set_no_merge_attrib({edge});
  const Restored box(dataFile("moved_box.sat"));
  FACE* face = entities_of<FACE>(box.entities.first()).at(0);

  // The edge is saved twice over, as part of the wire and as an entity of its own, yet the list
  // must come back with its three entries in the order given.
  const Restored read(savedAs({wire, face, edge}, kSab700));
  ASSERT_EQ(read.entities.count(), 3);
  EXPECT_TRUE(is_wire_body(read.entities[0]));
  const std::vector<EDGE*> edges = entities_of<EDGE>(read.entities[0]);
  ASSERT_EQ(edges.size(), 3U);
  EXPECT_EQ(edges[2]->end_pos(), corners[3]);
  // The mark was put on the second edge before saving, and it has to be found on the second edge
  // again.
  EXPECT_NE(find_attrib(edges[1], NO_MERGE_ATTRIB::kOwnType), nullptr);
  ASSERT_TRUE(is_FACE(read.entities[1]));
  // The box's body carries a shift of 10 along x, which a face saved without its body would lose.
  // A coordinate near 10 shows that the shift was worked into the face's geometry.
  EXPECT_GE(entities_of<VERTEX>(read.entities[1]).at(0)->position().x(), 9) << "a lone face is saved in the world";
  EXPECT_TRUE(is_EDGE(read.entities[2]));
  api_del_entity(wire);
}

// A step that called itself once for each neighbouring edge would go some 20000 calls deep here,
// so saving, restoring and deleting must all get by without that.
TEST(Records, ALongChainNeedsNoDeepStack) {
  std::vector<SPAposition> corners;
  for (int i = 0; i < 20000; ++i) corners.emplace_back(i, i % 2, 0);
  BODY* wire = nullptr;
  ASSERT_TRUE(api_make_wire(corners, wire).ok());
  // The temporary Restored lives to the end of the whole expression, so the vertices are counted
  // while their entities still exist.
  EXPECT_EQ(entities_of<VERTEX>(Restored(savedAs({wire}, kSab700)).entities.first()).size(), corners.size());
  api_del_entity(wire);
}

// Attributes and entities that nobody knows, which point to each other and to a face.
constexpr const char* kForeignRecords = R"(
body $4 -1 $-1 $1 $-1 $-1 #
lump $-1 -1 $-1 $-1 $2 $0 #
shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #
face $-1 -1 $-1 $-1 $-1 $2 $-1 $8 forward single #
link-other-attrib $-1 -1 $-1 $-1 $0 $5 $3 word 0.25 @3 a#b #
settings $-1 -1 { inner 7 } $6 #
details $-1 -1 $5 12345678901234567 #
remark $-1 -1 @5 loose #
sphere-surface $-1 -1 $-1 0 0 0 5 1 0 0 0 0 1 forward_v I I I I #)";

TEST(Records, UnknownRecordsFollowCopiesWithTheirPointers) {
  ENTITY_LIST copies;
  {
    // The originals are gone at the end of this block, so a copy that still pointed into them
    // could not be saved properly afterwards. Copying twice into one list gives two bodies to tell
    // apart below.
    const Restored original(satOf(kForeignRecords));
    ASSERT_TRUE(api_copy_entity_list(original.entities, copies).ok());
    ASSERT_TRUE(api_copy_entity_list(original.entities, copies).ok());
  }
  const std::string one = savedAs({copies.first()}, kSat700);
  // Pointers are renumbered while plain data stays as it was: settings moves from $5 to $7 and the
  // face from $3 to $4, but the 7 inside the braces is a number and keeps its value. The '#' in
  // a#b belongs to a string of counted length and must not end the record. 12345678901234567 is
  // odd and above 2^53, so passing it through a double would alter it.
  for (const char* record : {"link-other-attrib $-1 -1 $-1 $-1 $0 $7 $4 word 0.25 @3 a#b #", "remark $-1 -1 @5 loose #",
                             "settings $-1 -1 { inner 7 } $8 #", "details $-1 -1 $7 12345678901234567 #"}) {
    EXPECT_EQ(occurrences(one, record), 1) << record << " in " << one;
  }
  EXPECT_EQ(converted(converted(one, kSab700), kSat700), one);

  // Each copy's attribute points to its own face.
  const std::string both = savedAs(copies, kSat700);
  // The fields after the owner are settings and the face. The owners $0 and $1 have the faces $5
  // and $13, while both attributes name the same settings record, $8.
  EXPECT_EQ(occurrences(both, "$0 $8 $5 word"), 1) << both;
  EXPECT_EQ(occurrences(both, "$1 $8 $13 word"), 1) << both;
  api_del_entity_list(copies);
}

}  // namespace
