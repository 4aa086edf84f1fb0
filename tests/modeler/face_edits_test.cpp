#include <algorithm>
#include <array>
#include <cmath>

#include "attributes/appearance.h"
#include "attributes/appearance_attributes.h"
#include "geometry/entity_edits.h"
#include "kernel/query.h"
#include "modeler/edit_cases.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/db/color.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

constexpr double kHole = kPi * 25 * 20, kBoss = kPi * 25 * 10, kDrum = kPi * 100 * 20;
constexpr MvGeVector3d kUp{0, 0, 1};
constexpr MvGePoint3d kDrumWall{0, 0, 10}, kDrumTop{0, 0, 20}, kDrumBottom{0, 0, 0}, kBossTop{20, 15, 30};

Edit offsetting(const MvGePoint3dArray& faces, double distance) {
  return [=](const Geometry& shape) { return shape->offsetFaces(facesAt(shape, faces), distance); };
}

Edit offsettingAll(double distance) {
  return [=](const Geometry& shape) { return shape->offset(distance); };
}

Edit moving(const MvGePoint3dArray& faces, const MvGeMatrix3d& matrix) {
  return [=](const Geometry& shape) { return shape->transformFaces(facesAt(shape, faces), matrix); };
}

Edit shifting(const MvGePoint3dArray& faces, const MvGeVector3d& shift) {
  return moving(faces, MvGeMatrix3d::translation(shift));
}

Edit tapering(const MvGePoint3dArray& faces, double slope, const MvGePoint3d& base = {},
              const MvGeVector3d& draft = kUp) {
  return [=](const Geometry& shape) { return shape->taperFaces(facesAt(shape, faces), base, draft, std::atan(slope)); };
}

Edit deleting(const MvGePoint3dArray& faces) {
  return [=](const Geometry& shape) { return shape->deleteFaces(facesAt(shape, faces)); };
}

Edit shelling(const MvGePoint3dArray& openFaces, double thickness) {
  return [=](const Geometry& shape) { return shape->shellBody(facesAt(shape, openFaces), thickness); };
}

double frustumVolume(double bottom, double top, double height) {
  return kPi * height * (bottom * bottom + bottom * top + top * top) / 3;
}

Geometry pointedCone() { return newCone(6, 0, 8, {0, 0, 4}); }
Geometry blindHole() { return differenceOf(block(), newCylinder(5, 20, kTop)); }
Geometry withFillet() { return after(block(), filleting({{40, 15, 20}}, {4})); }
Geometry withChamfer() { return after(block(), chamfering({{40, 15, 20}}, kTop, 4, 4)); }

// Its sides run smoothly into its round ends.
Geometry slot() {
  return unionOf(unionOf(newBox(20, 10, 8), newCylinder(5, 8, {10, 0, 0})), newCylinder(5, 8, {-10, 0, 0}));
}
Geometry roundedSlot() { return after(slot(), filleting({{0, 5, 4}}, {1})); }
constexpr double kSlotArea = 200 + 25 * kPi;

// A pyramid of height 10 on the square from (-10, -10) to (10, 10).
Geometry hippedRoof() {
  const Geometry gable = intersectionOf(rotated(newBox(std::sqrt(200), 20, std::sqrt(200)), kPi / 4, {0, 1, 0}),
                                        newBox(30, 30, 20, {0, 0, 10}));
  return intersectionOf(gable, rotated(gable, kHalfPi, kUp));
}

TEST(FaceEdits, OffsetFaces) {
  expectResults({
      {"side out", block(), offsetting({kRight}, 5), 45 * 30 * 20, 6},
      {"side in", block(), offsetting({kRight}, -20), 20 * 30 * 20, 6},
      {"hole narrower", drilledBlock(), offsetting({kHoleWall}, 2), kBlockVolume - kPi * 9 * 20, 7},
      {"hole wider", drilledBlock(), offsetting({kHoleWall}, -2), kBlockVolume - kPi * 49 * 20, 7},
      {"face under a boss", bossedBlock(), offsetting({kTop}, 4), 40 * 30 * 24 + kBoss * 0.6, 8},
      {"inner side", lPrism(), offsetting({{20, 22.5, 10}}, 3), 18000 + 3 * 15 * 20, 8},
      {"wall and end", drum(), offsetting({kDrumWall, kDrumTop}, -1), kPi * 81 * 19, 3},
      {"fillets follow", roundedBlock(), offsetting({kTop}, 7), roundedBoxVolume(40, 30, 27, 3), 26},
      {"hole through a side", differenceOf(block(), newCylinder(1, 30, {2, 15, 10})), offsetting({{2, 15, 10}}, -2),
       kBlockVolume - 20 * (9 * (kPi - std::acos(2.0 / 3)) + 2 * std::sqrt(5)), 8},
      {"top past a pocket", blindHole(), offsetting({kTop}, -12), 40 * 30 * 8, 6},
      {"top over a boss", bossedBlock(), offsetting({kTop}, 12), 40 * 30 * 32, 6},
      {"past a chamfer", withChamfer(), offsetting({kTop + MvGeVector3d(-2, 0, 0)}, -6), 40 * 30 * 14, 6},
  });
}

TEST(FaceEdits, OffsetBody) {
  expectResults({
      {"block", block(), offsettingAll(2), 44 * 34 * 24, 6},
      {"hole", drilledBlock(), offsettingAll(-1), (38 * 28 - kPi * 36) * 18, 7},
      {"boss", bossedBlock(), offsettingAll(1), 42 * 32 * 22 + kPi * 36 * 10, 8},
      {"L", lPrism(), offsettingAll(-2), (36 * 26 - 20 * 15) * 16, 8},
      {"drum", drum(), offsettingAll(2), kPi * 144 * 24, 3},
      {"pointed cone", pointedCone(), offsettingAll(-1), frustumVolume(4, 0, 16.0 / 3), 2},
      {"sphere", newSphere(5), offsettingAll(1), kPi * 288, 1},
      {"torus", newTorus(10, 3), offsettingAll(-1), 80 * kPi * kPi, 1},
      {"void", differenceOf(block(), newSphere(4, kHoleWall)), offsettingAll(1), 42 * 32 * 22 - kPi * 36, 7},
      {"fillets", roundedBlock(), offsettingAll(-1), roundedBoxVolume(38, 28, 18, 2), 26},
      {"hole that breaks out", differenceOf(block(), newCylinder(1, 30, {2, 15, 10})), offsettingAll(-2),
       (36 * 26 - kPi * 4.5) * 16, 8},
      {"hole that breaks out of an L", differenceOf(lPrism(), newCylinder(1, 30, {2, 15, 10})), offsettingAll(-2),
       (36 * 26 - 300 - kPi * 4.5) * 16, 10},
      {"vanishing fillets", roundedBlock(), offsettingAll(-4), 32 * 22 * 12, 6},
  });
}

TEST(FaceEdits, MoveFaces) {
  const MvGeMatrix3d tilt = MvGeMatrix3d::rotation(std::atan(0.25), {0, -1, 0}, {0, 0, 20});
  expectResults({
      {"side", block(), shifting({kRight}, {5, 3, 1}), 45 * 30 * 20, 6},
      {"inner side", lPrism(), shifting({{30, 15, 10}}, {0, -5, 0}), 16000, 8},
      {"tilted top", block(), moving({kTop}, tilt), 40 * 30 * 25, 6},
      {"tilted over a hole", drilledBlock(), moving({kTop}, tilt), (1200 - kPi * 25) * 25, 7},
      {"tilted end", drum(), moving({kDrumTop}, tilt), kDrum, 3},
      {"slanted hole", drilledBlock(), moving({kHoleWall}, MvGeMatrix3d::rotation(0.3, {0, 1, 0}, kHoleWall)),
       kBlockVolume - kHole / std::cos(0.3), 7},
      {"past a chamfer", withChamfer(), shifting({{18, 15, 20}}, {1, 0, -6}), 40 * 30 * 14, 6},
      {"fillets that run into each other", roundedSlot(), shifting({{0, 0, 4}}, {1, 2, 3}),
       volumeOf(roundedSlot()) + 3 * kSlotArea, 10},
      {"apex that becomes a ridge", hippedRoof(), shifting({{5, 0, 5}}, {4, 0, 0}), 4000.0 / 3 + 4 * 100, 5},
      {"floor through the bottom", blindHole(), shifting({kHoleWall}, {0, 0, -12}), kBlockVolume - kHole, 7},
      {"raised boss", bossedBlock(), shifting({kBossWall, kBossTop}, {-12, 4, 5}), kBlockVolume + 1.5 * kBoss, 8},
  });
}

TEST(FaceEdits, AHoleMovesFartherThanItsWidth) {
  for (const auto& [form, shape] : formsOf(drilledBlock())) {
    ASSERT_EQ(shifting({kHoleWall}, {12, -4, 0})(shape), Mvad::eOk) << form;
    EXPECT_TRUE(isSolidOfVolume(shape, kBlockVolume - kHole));
    EXPECT_TRUE(isAt(centroidOf(shape), kHoleWall + MvGeVector3d(-12, 4, 0) * (kHole / (kBlockVolume - kHole))));
  }
}

TEST(FaceEdits, TaperFaces) {
  expectResults({
      {"side", block(), tapering({kRight}, 0.1), kBlockVolume - 600, 6},
      {"side, widening", lPrism(), tapering({kLeft}, -0.1), 18000 + 600, 8},
      {"four sides", block(), tapering({kRight, kFront, kLeft, kBack}, 0.1), 20 * (1200 + 4 * 38 * 28 + 36 * 26) / 6.0,
       6},
      {"drum", drum(), tapering({kDrumWall}, 0.1), frustumVolume(10, 8, 20), 3},
      {"hole", drilledBlock(), tapering({kHoleWall}, 0.1), kBlockVolume - frustumVolume(5, 7, 20), 7},
      {"boss", bossedBlock(), tapering({kBossWall}, 0.1, kTop), kBlockVolume + frustumVolume(5, 4, 10), 8},
      {"smooth wall", slot(), tapering({{0, 5, 0}, {12.5, 0, 0}, {0, -5, 0}}, 0.125, {0, 0, -4}),
       20 * 9 * 8 + frustumVolume(5, 4, 8), 6},
      {"pointed cone", pointedCone(), tapering({{0, 0, 4}}, 0.5), frustumVolume(6, 0, 12), 2},
      {"elliptic wall", newFrustum(10, 6, 10, 20, kDrumWall), tapering({kDrumWall}, 0.1),
       kPi * 60 * 20 - 51.05399773 * 20 + kPi * 0.01 * 8000 / 3, 3, false},
  });
}

// The draft line meets the side's plane at (40, 0, 40), 40 from the base point. The side moves inwards in a mirroring
// placement too.
TEST(FaceEdits, AFaceThatLeansAgainstTheDraftVectorIsMovedFirst) {
  for (const auto& [form, shape] : formsOf(block())) {
    ASSERT_EQ(tapering({kRight}, 0.1, {}, {1, 0, 1})(shape), Mvad::eOk) << form;
    EXPECT_TRUE(isSolidOfVolume(shape, 35 * 30 * 20)) << form;
  }
}

// Its right side's loop starts with the two halves of its bottom edge, which give no plane.
Geometry blockWithSplitEdge() {
  const Geometry shape = block();
  EXPECT_EQ(shape->imprintEntity(newLine({-5, 15, 0}, {45, 15, 0}).get()), Mvad::eOk);
  LOOP* loop = entities_of<FACE>(shape->body())[faceAt(shape, kRight).index() - 1]->loop();
  for (COEDGE* coedge : loop->coedges()) {
    if (coedge->start_pos().z() == 0 && coedge->end_pos().z() == 0 && coedge->next()->end_pos().z() == 0)
      loop->set_start(coedge);
  }
  return shape;
}

// Both end at x = 40 and are moved to x = 36 first, as the block's side is above. The half drum lies along x, its flat
// side down, and its end is an arc and its chord.
TEST(FaceEdits, ALeaningFaceTakesItsPlaneFromAnyCornerOrItsOwnPlane) {
  const Geometry halfDrum =
      intersectionOf(rotated(newCylinder(10, 40, {0, 0, 20}), kHalfPi, {0, 1, 0}), newBox(50, 30, 20, {20, 0, 10}));
  expectResults({
      {"edge split under the side", blockWithSplitEdge(), tapering({kRight}, 0.1, {}, {1, 0, 1}), 35 * 30 * 20, 7},
      {"arc and chord", halfDrum, tapering({{40, 0, 5}}, 0.1, {}, {1, 0, 1}), 1800 * kPi - 200.0 / 3, 4},
  });
}

// Faces that lie apart are tapered in one step, and must come out as they do one after another, also tilted and far
// out, where the corners of a wall along the draft vector round its normal a little off square to the vector.
TEST(FaceEdits, FacesTaperedInOneCallComeOutAsInTurn) {
  Geometry holes = newBox(30, 30, 10, {15, 15, 5});
  MvGePoint3dArray walls;
  for (const double x : {5, 15, 25}) {
    for (const double y : {5, 15, 25}) {
      holes = differenceOf(holes, newCylinder(2, 20, {x, y, 5}));
      walls.append({x, y, 5});
    }
  }
  // The right side is parted by a slot into two that lie in one plane.
  const Geometry prongs = differenceOf(block(), newBox(20, 10, 30, {40, 15, 10}));
  // Its walls share edges, so that only opposite ones go together.
  const Geometry pocket = differenceOf(newBox(60, 40, 10, {0, 0, 5}), newBox(20, 10, 10, {0, 0, 10}));
  const struct {
    const char* name;
    Geometry shape;
    MvGePoint3dArray faces;
    MvGePoint3d base;
    MvGeVector3d draft;
    double volume;
  } cases[] = {
      {"holes", holes, walls, {}, kUp, 9000 - 9 * frustumVolume(2, 3, 10)},
      {"sides and a hole",
       drilledBlock(),
       {kRight, kFront, kLeft, kBack, kHoleWall},
       {},
       kUp,
       20 * (1200 + 4 * 38 * 28 + 36 * 26) / 6.0 - frustumVolume(5, 7, 20)},
      {"leaning prongs", prongs, {{40, 5, 10}, {40, 25, 10}}, {}, {1, 0, 1}, 18000 + 2 * 5 * 10 * 20},
      {"pocket walls",
       pocket,
       {{10, 0, 7.5}, {-10, 0, 7.5}, {0, 5, 7.5}, {0, -5, 7.5}},
       {0, 0, 10},
       kUp,
       24000 - 5 * (200 + 19 * 9 + 4 * 19.5 * 9.5) / 6.0},
  };
  const std::pair<const char*, MvGeMatrix3d> placements[] = {
      {"here", {}}, {"far out", MvGeMatrix3d::translation({1e5, -1e5, 1e5}) * tiltedPlacement()}};
  for (const auto& [name, shape, faces, base, draft, volume] : cases) {
    for (const auto& [where, placement] : placements) {
      SCOPED_TRACE(std::string(name) + ", " + where);
      // Ids survive the placement, where the boxes of curved faces do not keep their centres.
      const MvDbSubentIdArray ids = facesAt(shape, faces);
      const Geometry together = transformed(shape, placement), inTurn = copyOf(together);
      ASSERT_EQ(together->taperFaces(ids, placement * base, placement * draft, std::atan(0.1)), Mvad::eOk);
      for (const MvDbSubentId& face : ids)
        ASSERT_EQ(inTurn->taperFaces({face}, placement * base, placement * draft, std::atan(0.1)), Mvad::eOk);
      EXPECT_TRUE(isSolidOfVolume(together, volume));
      EXPECT_TRUE(isClose(volumeOf(inTurn), volumeOf(together), 1e-12));
      // The same faces, edges and vertices in the same order and places, up to rounding.
      for (const MvDb::SubentType type : {MvDb::kFaceSubentType, MvDb::kEdgeSubentType, MvDb::kVertexSubentType}) {
        const MvGePoint3dArray expected = subentCentres(inTurn, type), actual = subentCentres(together, type);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(isAt(actual[i], expected[i], 1e-9)) << type << ' ' << i;
      }
    }
  }
}

TEST(FaceEdits, DeleteFaces) {
  const Geometry rimmed = after(drum(), filleting({kDrumTop}, {2}));
  expectResults({
      {"hole", drilledBlock(), deleting({kHoleWall}), kBlockVolume, 6},
      {"blind hole", blindHole(), deleting({{20, 15, 15}, {20, 15, 10}}), kBlockVolume, 6},
      {"boss", bossedBlock(), deleting({kBossWall}), kBlockVolume, 6},
      {"void", differenceOf(block(), newSphere(4, kHoleWall)), deleting({kHoleWall}), kBlockVolume, 6},
      {"fillet", withFillet(), deleting({{38, 15, 18}}), kBlockVolume, 6},
      {"chamfer", withChamfer(), deleting({{38, 15, 18}}), kBlockVolume, 6},
      {"groove", differenceOf(block(), newBox(10, 50, 10, kTop)),
       deleting({{15, 15, 17.5}, {20, 15, 15}, {25, 15, 17.5}}), kBlockVolume, 6},
      {"step", lPrism(), deleting({{20, 22.5, 10}, {30, 15, 10}}), kBlockVolume, 6},
      {"rim", rimmed, deleting({{0, 0, 19}}), kDrum, 3},
  });
}

TEST(FaceEdits, Shell) {
  expectResults({
      {"closed, in", block(), shelling({}, -2), kBlockVolume - 36 * 26 * 16, 12},
      {"closed, out", block(), shelling({}, 2), 44 * 34 * 24 - kBlockVolume, 12},
      {"one opening, in", block(), shelling({kTop}, -2), kBlockVolume - 36 * 26 * 18, 11},
      {"one opening, out", block(), shelling({kTop}, 2), 44 * 34 * 22 - kBlockVolume, 11},
      {"two beside each other", block(), shelling({kTop, kRight}, -2), kBlockVolume - 38 * 26 * 18, 10},
      {"tube, in", drum(), shelling({kDrumTop, kDrumBottom}, -1), kPi * 19 * 20, 4},
      {"tube, out", drum(), shelling({kDrumTop, kDrumBottom}, 1), kPi * 21 * 20, 4},
      {"hole", drilledBlock(), shelling({kTop}, -1), kBlockVolume - kHole - (38 * 28 - kPi * 36) * 19, 14},
      {"boss", bossedBlock(), shelling({kBottom}, -1), kBlockVolume + kBoss - 38 * 28 * 19 - kPi * 160, 15},
      {"L", lPrism(), shelling({kTop}, -2), 18000 - (36 * 26 - 300) * 18, 15},
      {"no room beside a blind hole", differenceOf(block(), newCylinder(1, 20, {2, 15, 20})), shelling({kBottom}, -2),
       kBlockVolume - kPi * 10 - 36 * 26 * 18 + kPi * 4.5 * 10, 16},
      {"opening between fillets", roundedBlock(), shelling({kTop}, -1),
       roundedBoxVolume(40, 30, 20, 3) - roundedBoxVolume(38, 28, 18, 2) - 34 * 24, 54},
  });
}

// As stored files may have them: an index colour alone, and then another attribute, which must stay behind it.
Geometry withIndexColouredEdges(const Geometry& shape) {
  for (EDGE* edge : entities_of<EDGE>(shape->body())) {
    new ATTRIB_ADESK_COL(edge, 3);
    new ATTRIB_ADESK_MATERIAL(edge, 7);
  }
  return shape;
}

TEST(FaceEdits, WhatCannotBeDoneChangesNothing) {
  const MvDbSubentIdArray oneTooMany{{MvDb::kFaceSubentType, 1}, {MvDb::kFaceSubentType, 7}};
  // The side is shifted to x = 36, which clears the void; its taper would then cut into it.
  const Geometry nearlyPierced = differenceOf(block(), newSphere(1, {34, 15, 18}));
  expectRefusals({
      {"deleting a side", block(), deleting({kRight})},
      {"deleting a side whose edges have index colours", withIndexColouredEdges(block()), deleting({kRight})},
      {"deleting a side and a hole", withIndexColouredEdges(drilledBlock()), deleting({kRight, kHoleWall})},
      {"deleting what touches a face that stays", storedShape("touching_feature.sat"),
       [](const Geometry& g) {
         return g->deleteFaces({{MvDb::kFaceSubentType, 4}});
       }},
      {"deleting an end", drum(), deleting({kDrumTop})},
      {"hole offset past its radius", drilledBlock(), offsetting({kHoleWall}, 6)},
      {"side offset past the other", block(), offsetting({kTop}, -20)},
      {"edges among cones that would vanish", storedShape("sliced_cones.sat"),
       [](const Geometry& g) {
         return g->offsetFaces({{MvDb::kFaceSubentType, 3}}, -0.284791);
       }},
      {"offset beyond half the size", block(), offsetting({kRight}, -20.001), Mvad::eInvalidInput},
      {"body offset to nothing", block(), offsettingAll(-25), Mvad::eInvalidInput},
      {"body offset too little", block(), offsettingAll(1e-6), Mvad::eInvalidInput},
      {"hole offset through its bead", differenceOf(newSphere(10), newCylinder(3, 30)), offsettingAll(-3.6),
       Mvad::eInvalidInput},
      {"wall too thick", block(), shelling({}, -11)},
      {"wall thicker than every extent", block(), shelling({kTop}, -50)},
      {"wall thicker than a drum is high", newCylinder(10, 4), shelling({}, -3)},
      {"taper past the apex", drum(), tapering({kDrumWall}, 1)},
      {"taper across the draft", block(), tapering({kTop}, 0.1)},
      {"taper that fails after the shift", nearlyPierced, tapering({kRight}, 0.1, {}, {1, 0, 1})},
      {"hole moved off the block", drilledBlock(), shifting({kHoleWall}, {40, 0, 0})},
      {"void moved through the top", differenceOf(block(), newSphere(4, kHoleWall)), shifting({kHoleWall}, {0, 0, 8})},
      {"void moved outside", differenceOf(block(), newSphere(4, kHoleWall)), shifting({kHoleWall}, {0, 0, 30})},
      {"boss pushed under", bossedBlock(), shifting({kBossTop}, {0, 0, -15})},
      {"beyond the box", block(), shifting({kTop}, {0, 0, 1e6})},
      {"NaN offset", block(), offsetting({kTop}, NAN)},
      {"NaN body offset", block(), offsettingAll(NAN), Mvad::eInvalidInput},
      {"NaN shift", block(), shifting({kTop}, {0, 0, NAN})},
      {"NaN turn", block(), moving({kTop}, MvGeMatrix3d::rotation(NAN, kUp))},
      {"NaN angle", block(), tapering({kRight}, NAN)},
      {"NaN base", block(), tapering({kRight}, 0.1, {NAN, 0, 0})},
      {"NaN draft", block(), tapering({kRight}, 0.1, {}, {0, NAN, 1})},
      {"NaN wall", block(), shelling({kTop}, NAN)},
      {"no faces", block(), offsetting({}, 1), Mvad::eInvalidInput},
      {"no such face", block(), [&](const Geometry& g) { return g->offsetFaces(oneTooMany, 1); }, Mvad::eInvalidInput},
      {"no such opening", block(), [&](const Geometry& g) { return g->shellBody(oneTooMany, -1); },
       Mvad::eInvalidInput},
  });
  EXPECT_EQ(emptyGeometry()->deleteFaces(oneTooMany), Mvad::eModelingFailure);
}

MvCmColor colorNumber(int index) {
  MvCmColor color;
  color.setColorIndex(static_cast<uint16_t>(index));
  return color;
}

TEST(FaceEdits, SurvivorsKeepTheirIdentityAndColours) {
  const Geometry chamfered = after(drilledBlock(), chamfering({{40, 15, 20}}, kTop, 4, 4));
  const MvGePoint3d bevel{38, 15, 18}, top{18, 15, 20};
  struct Case {
    Edit edit;
    Counts lost;
  };
  for (const auto& [edit, lost] : std::vector<Case>{{offsetting({kFront}, 2), {}},
                                                    {offsetting({top}, -6), {1, 3, 2}},
                                                    {offsettingAll(1), {}},
                                                    {shifting({kHoleWall}, {3, 0, 0}), {}},
                                                    {tapering({kLeft, kHoleWall}, 0.1), {}},
                                                    {deleting({bevel}), {1, 4, 4}},
                                                    {shelling({kBottom}, -1), {}},
                                                    {shelling({}, 1), {}},
                                                    {filleting({{0, 0, 10}}, {2}), {0, 1, 2}},
                                                    {chamfering({kBottom}, kBottom, 1, 2), {0, 1, 1}}}) {
    const Geometry shape = copyOf(chamfered);
    const std::vector<FACE*> faces = entities_of<FACE>(shape->body());
    const std::vector<EDGE*> edges = entities_of<EDGE>(shape->body());
    const std::vector<VERTEX*> vertices = entities_of<VERTEX>(shape->body());
    for (int i = 0; i < std::ssize(faces); ++i) setEntityColor(faces[i], colorNumber(i + 1));
    ASSERT_EQ(edit(shape), Mvad::eOk);

    const auto lostOf = [](const auto& all) {
      return static_cast<int>(std::ranges::count_if(all, &TOPOLOGY::is_lost));
    };
    EXPECT_EQ(lostOf(faces), lost.faces);
    EXPECT_LE(lostOf(edges), lost.edges + lost.faces);
    EXPECT_LE(lostOf(vertices), lost.vertices + 2 * lost.faces);
    for (int i = 0; i < std::ssize(faces); ++i) {
      MvCmColor color;
      getEntityColor(faces[i], color);
      EXPECT_TRUE(faces[i]->is_lost() || color == colorNumber(i + 1));
    }
  }
}

TEST(FaceEdits, AFailedDeletionKeepsWhatWentBeforeAndPutsEdgeColoursBack) {
  const Geometry shape = drilledBlock();
  for (EDGE* edge : entities_of<EDGE>(shape->body())) setEntityColor(edge, colorNumber(3));
  const ShownMessages shown;
  EXPECT_EQ(deleting({kHoleWall, kTop})(shape), Mvad::eModelingFailure);
  EXPECT_EQ(shown.texts, std::vector{shown.textOf(MvMessage::kModelingError, "Error Code Number is 906")});
  EXPECT_TRUE(isSolidOfVolume(shape, kBlockVolume));
  for (const EDGE* edge : entities_of<EDGE>(shape->body()))
    EXPECT_TRUE(entityHasAttribKind(edge, AttribKind::kAnyColor));
}

Geometry sheetAt(const Geometry& solid, const MvGePoint3dArray& centres) {
  MvIntArray indices;
  for (const MvDbSubentId& id : facesAt(solid, centres)) indices.append(static_cast<int>(id.index()));
  const Geometry sheet = sheetOfFaces(solid, indices);
  EXPECT_EQ(sheet->setDoubleSided(true), Mvad::eOk);
  return sheet;
}

// z = x * x / 20 for x from 0 to 10, and y from 0 to 8. Its normal points down, to the convex side.
Geometry parabolicSheet() {
  const bs_surface_data net{.u = {1, bs_open, 2, {0, 0, 1, 1}},
                            .v = {2, bs_open, 3, {0, 0, 0, 1, 1, 1}},
                            .points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 5}, {0, 8, 0}, {5, 8, 0}, {10, 8, 5}}};
  const spline patch(bs3_surface_from_ctrlpts(net));
  std::vector<VERTEX*> corners;
  for (int index : {0, 3, 5, 2}) corners.push_back(new VERTEX(new APOINT(net.points[index])));
  const std::array sides{patch.u_param_line(0), patch.v_param_line(1), patch.u_param_line(1), patch.v_param_line(0)};
  std::vector<COEDGE*> ring;
  for (int i = 0; i < 4; ++i) {
    auto* edge = new EDGE(corners[i], corners[(i + 1) % 4], new CURVE(*sides[i]), i < 2 ? FORWARD : REVERSED);
    ring.push_back(new COEDGE(edge, FORWARD, i > 0 ? ring.back() : nullptr, i == 3 ? ring.front() : nullptr));
  }
  const Owned body(new BODY(new LUMP(new SHELL(new FACE(new LOOP(ring.front()), nullptr, new SURFACE(patch))))));
  return geometryOfBody(body.get());
}

TEST(FaceEdits, Thicken) {
  struct Case {
    std::string name;
    Geometry sheet;
    double thickness;
    bool bothSides;
    double volume;
    int faces;
  };
  const Geometry flat = sheetAt(drilledBlock(), {kTop}), tube = sheetAt(drum(), {kDrumWall});
  // A strip of width w along a curve of length l that turns through a has the area w l + a w w / 2.
  const double arc = 5 * (std::sqrt(2) + std::asinh(1)), turn = kPi / 4;
  for (const Case& each :
       std::vector<Case>{{"flat", flat, 2, false, (1200 - kPi * 25) * 2, 7},
                         {"flat, both sides", flat, 2, true, (1200 - kPi * 25) * 2, 7},
                         {"tube", tube, 2, false, kPi * 44 * 20, 4},
                         {"tube, behind", tube, -2, false, kPi * 36 * 20, 4},
                         {"tube, both sides", tube, 2, true, kPi * 40 * 20, 4},
                         {"creased", sheetAt(block(), {kTop, kRight}), 1, false, (41 * 21 - 800) * 30, 10},
                         {"closed", sheetAt(newSphere(3), {{0, 0, 0}}), -1, false, kPi * 76 / 3, 2},
                         {"spline", parabolicSheet(), 2, false, 8 * (2 * arc + 2 * turn), 6},
                         {"spline, both sides", parabolicSheet(), 2, true, 8 * 2 * arc, 6}}) {
    for (const auto& [form, sheet] : formsOf(each.sheet)) {
      SCOPED_TRACE(each.name + ", " + form);
      const std::string before = snapshotOf(sheet);
      MvDb3dSolidPtr solid;
      EXPECT_EQ(sheet->thicken(each.thickness, each.bothSides, solid), Mvad::eOk);
      if (!solid) continue;
      EXPECT_TRUE(isSolidOfVolume(geometryOf(solid), each.volume));
      EXPECT_EQ(countsOf(geometryOf(solid)).faces, each.faces);
      EXPECT_EQ(snapshotOf(sheet), before);
    }
  }
}

TEST(FaceEdits, ThickenRefusals) {
  const auto thickening = [](double thickness) -> Edit {
    return [=](const Geometry& sheet) {
      MvDb3dSolidPtr solid = MvDb3dSolid::createObject();
      const Mvad::ErrorStatus status = sheet->thicken(thickness, false, solid);
      EXPECT_FALSE(solid);
      return status;
    };
  };
  expectRefusals({{"past the axis", sheetAt(drum(), {kDrumWall}), thickening(-11)},
                  {"past the centre of curvature", parabolicSheet(), thickening(-12)},
                  {"a solid", block(), thickening(1)},
                  {"too thin", parabolicSheet(), thickening(-1e-6), Mvad::eInvalidInput},
                  {"NaN", parabolicSheet(), thickening(NAN), Mvad::eInvalidInput}});
}

TEST(FaceEdits, AnOffsetSheetBecomesTheHeldBody) {
  const auto holder = KvModelerGeometryFull::createObject();
  ASSERT_TRUE(holder->offsetSheetFaces(copyBody(sheetAt(drum(), {kDrumWall})->body()).release(), 2));
  EXPECT_TRUE(isClose(areaOf(holder), 2 * kPi * 12 * 20));
  EXPECT_EQ(entities_of<FACE>(holder->body()).front()->sides(), DOUBLE_SIDED);
}

TEST(FaceEdits, SidesSwitchBothWays) {
  const Geometry shape = block();
  ASSERT_EQ(shape->setDoubleSided(true), Mvad::eOk);
  EXPECT_FALSE(is_closed_solid_body(shape->body()));
  ASSERT_EQ(shape->setDoubleSided(false), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(shape, kBlockVolume));
  EXPECT_EQ(entities_of<FACE>(shape->body()).front()->cont(), BOTH_INSIDE);
}

}  // namespace
