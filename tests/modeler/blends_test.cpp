/*
 * Checks fillets and chamfers against volumes and face counts worked out by hand. Edits are built
 * as functions that pick edges and faces by their centres, and the tables pair them with a
 * starting shape and the expected outcome. expectResults runs the edits that must succeed on
 * several forms of the shape, while expectRefusals demands a given status and an untouched shape.
 */
#include <cmath>

#include "modeler/edit_cases.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

// Midpoints of the four top edges of the block, which is 40 by 30 by 20 with a corner at the
// origin.
constexpr MvGePoint3d kTopRight{40, 15, 20}, kTopLeft{0, 15, 20}, kTopFront{20, 0, 20}, kTopBack{20, 30, 20};

// What a fillet takes from a right angle, in section.
double spandrel(double radius) { return (1 - kPi / 4) * radius * radius; }

// The same round a circular rim; `side` is 1 when the fillet lies outside the circle and -1 when inside.
double rimSpandrel(double rim, double radius, double side) {
  // Pappus: the section's area times the path of its centroid, which lies about 0.223 of the
  // radius from both faces. With rim 10, radius 2 and side -1 the centroid circles at about 9.55.
  return 2 * kPi * spandrel(radius) * (rim + side * radius * (10 - 3 * kPi) / (12 - 3 * kPi));
}

TEST(Blends, Fillets) {
  // A fillet on a convex edge takes material away, and one in a hollow adds it. Here each filleted
  // edge adds a face; the block with all edges rounded has 6 sides, 12 edge rounds and 8 corner
  // patches, 26 in all. A circular edge is picked by the centre of its circle.
  expectResults({
      {"one edge", block(), filleting({kTopRight}, {4}), kBlockVolume - 30 * spandrel(4), 7},
      {"all edges", block(), filletingAll(3), roundedBoxVolume(40, 30, 20, 3), 26},
      {"hollow edge", lPrism(), filleting({{20, 15, 10}}, {4}), 18000 + 20 * spandrel(4), 9},
      {"rim", drum(), filleting({{0, 0, 20}}, {2}), kPi * 2000 - rimSpandrel(10, 2, -1), 4},
      {"mouth of a hole", drilledBlock(), filleting({kTop}, {2}), kBlockVolume - kPi * 500 - rimSpandrel(5, 2, 1), 8},
      {"foot of a boss", bossedBlock(), filleting({kTop}, {2}), kBlockVolume + kPi * 250 + rimSpandrel(5, 2, 1), 9},
      {"two radii", block(), filleting({kTopRight, {0, 15, 0}, kTopLeft}, {1, 2, 1}),
       kBlockVolume - 30 * (2 * spandrel(1) + spandrel(2)), 9},
      {"beside a void", differenceOf(block(), newSphere(3, kHoleWall)), filleting({kTopRight}, {4}),
       kBlockVolume - kPi * 36 - 30 * spandrel(4), 8},
      {"one of two lumps", unionOf(block(), newBox(2, 2, 2, {50, 0, 0})), filleting({kTopRight}, {4}),
       kBlockVolume + 8 - 30 * spandrel(4), 13},
  });
}

TEST(Blends, Chamfers) {
  // On straight edges the volume is the same whichever face gets which distance; on circular ones
  // it is not. At the rim, 3 along the top and 1 down give a triangle of area 1.5 with its
  // centroid at radius 9, so 27 pi is lost; swapped, it would be 29 pi.
  expectResults({
      {"one edge", block(), chamfering({kTopRight}, kTop, 4, 2), kBlockVolume - 4 * 30, 7},
      {"hollow edge", lPrism(), chamfering({{20, 15, 10}}, {30, 15, 10}, 4, 2), 18000 + 4 * 20, 9},
      {"rim", drum(), chamfering({{0, 0, 20}}, {0, 0, 20}, 3, 1), kPi * (2000 - 3 * 9), 4},
      {"mouth of a hole", drilledBlock(), chamfering({kTop}, kHoleWall, 1, 3), kBlockVolume - kPi * (500 + 3 * 6), 8},
      {"foot of a boss", bossedBlock(), chamfering({kTop}, kTop, 3, 1), kBlockVolume + kPi * (250 + 3 * 6), 9},
  });
}

TEST(Blends, MayUseUpAFaceOrRunAcrossAHole) {
  const Geometry tube = differenceOf(drum(), newCylinder(6, 30, {0, 0, 10}));
  const Geometry slotted = differenceOf(block(), newBox({32, 10, -1}, {38, 20, 21}));
  const Geometry stepped = differenceOf(block(), newBox({20, -1, 16}, {41, 31, 21}));
  const Geometry slanted = after(block(), [](const Geometry& shape) {
    return shape->transformFaces(facesAt(shape, {kBack}), MvGeMatrix3d::rotation(kPi / 4, {1, 0, 0}, kBack));
  });
  // Where blends consume a face, the count does not simply grow. Two fillets of radius 10 on the
  // side of height 20 share an axis and form one face, leaving 6. Across the slot, the 2 * 10
  // added back is the part of the chamfer that the slot had already removed. The slanted wedge has
  // section 60 and, at its centroid, length 20 + 20 / 3.
  expectResults({
      {"full round", block(), filleting({kTopRight, {40, 15, 0}}, {10, 10}), kBlockVolume - 60 * spandrel(10), 6},
      {"whole side", block(), filleting({kTopRight}, {20}), kBlockVolume - 30 * spandrel(20), 6},
      {"whole step", stepped, filleting({{20, 15, 16}}, {4}), 21600 + 30 * spandrel(4), 8},
      {"ends of a tube", tube, filletingAll(2), kPi * 64 * 20 - 2 * (rimSpandrel(10, 2, -1) + rimSpandrel(6, 2, 1)), 4},
      {"dome", drum(), filleting({{0, 0, 20}}, {10}), kPi * (1000 + 2000.0 / 3), 3},
      {"wedge", block(), chamfering({kTopRight}, kTop, 40, 20), kBlockVolume / 2, 5},
      {"point", drum(), chamfering({{0, 0, 20}}, {0, 0, 20}, 10, 6), kPi * 1600, 3},
      {"across a slot", slotted, chamfering({kTopRight}, kTop, 4, 4), 22800 - 8 * 30 + 2 * 10, 11},
      {"slanted end", slanted, chamfering({{40, 10, 20}}, {20, 10, 20}, 6, 20), kBlockVolume - 60 * (20 + 20.0 / 3), 6},
  });
}

TEST(Blends, TheBaseDistanceLiesOnTheBaseFaceForEveryChain) {
  struct Case {
    MvGePoint3dArray edges;
    double topArea;
  };
  // Opposite edges share no vertex and so form separate chains. A distance of 4 on the top at both
  // ends leaves 40 - 8 = 32; a chain with its distances swapped would lose 1 there instead.
  for (const auto& [edges, topArea] : std::vector<Case>{{{kTopRight, kTopLeft}, 32 * 30},
                                                        {{kTopFront, kTopBack}, 40 * 22},
                                                        {{kTopRight, kTopLeft, kTopFront, kTopBack}, 32 * 22},
                                                        {{kTopBack, kTopFront, kTopLeft, kTopRight}, 32 * 22}}) {
    for (const auto& [form, shape] : formsOf(block())) {
      ASSERT_EQ(chamfering(edges, kTop, 4, 1)(shape), Mvad::eOk) << form;
      EXPECT_TRUE(isClose(areaOf(sheetOfFaces(shape, {static_cast<int>(faceAt(shape, kTop).index())})), topArea))
          << form;
    }
  }
}

TEST(Blends, AnyFailingGroupFailsTheCallAndTheOthersAreStillMade) {
  const Geometry shape = block();
  const ShownMessages shown;
  // The right edge fails on its negative radius, yet the left one is rounded, so a failure status
  // does not mean that the shape is unchanged.
  EXPECT_EQ(filleting({kTopRight, kTopLeft}, {-1, 2})(shape), Mvad::eModelingFailure);
  EXPECT_EQ(shown.texts.size(), 1u);
  EXPECT_TRUE(isSolidOfVolume(shape, kBlockVolume - 30 * spandrel(2)));
}

TEST(Blends, WhatCannotBeDoneChangesNothing) {
  const Geometry bored = differenceOf(block(), newSphere(1, {38.5, 15, 18.5}));
  // Several sizes sit just past a limit: two fillets of 11 need 22 of a side 20 high, and 11
  // exceeds the drum's radius of 10. The fillet of 5 has its axis about 4.95 from the centre of
  // the void, so its surface would run through it.
  expectRefusals({
      {"fillet too large", block(), filleting({kTopRight}, {25})},
      {"fillets that overlap", block(), filletingAll(11)},
      {"opposite fillets that overlap", block(), filleting({kTopRight, {40, 15, 0}}, {11, 11})},
      {"rim fillet past the axis", drum(), filleting({{0, 0, 20}}, {11})},
      {"fillet through a void", bored, filleting({kTopRight}, {5})},
      {"smooth edge", roundedBlock(), filleting({{37, 15, 20}}, {1})},
      {"ends where six faces meet", storedShape("crowded_corners.sat"),
       [](const Geometry& shape) {
         return shape->fillet({{MvDb::kEdgeSubentType, 15}}, {0.25});
       }},
      {"chamfer too large", block(), chamfering({kTopRight}, kTop, 5, 25)},
      {"NaN radius", block(), filleting({kTopRight, kTopLeft}, {1, NAN}), Mvad::eInvalidInput},
      {"NaN distance", block(), chamfering({kTopRight}, kTop, 1, NAN)},
      {"negative distance", block(), chamfering({kTopRight}, kTop, -1, 1), Mvad::eInvalidInput},
      {"no edges", block(), chamfering({}, kTop, 1, 1), Mvad::eInvalidInput},
      {"too few radii", block(), filleting({kTopRight, kTopLeft}, {1}), Mvad::eInvalidInput},
  });
}

}  // namespace
