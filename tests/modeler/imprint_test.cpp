/*
 * Imprints curves, regions and solids on bodies in every placement of the suite, and checks that
 * faces and edges are split while area and volume stay the same. Blank and tool are described in
 * the block's own coordinates and go through the same placement before they meet. Further tests
 * follow the colours of the split faces, extrude a new face, and make sure that a refused imprint
 * leaves the body as it was.
 */
#include "modeler/placements.h"
#include "support/solid_checks.h"

namespace {

class Imprint : public Anywhere {
 protected:
  // From -4 to 4 by -3 to 3 by -2 to 0.
  static Geometry newBlock() { return newBox(8, 6, 2, {0, 0, -1}); }
  // Sends the body through an entity and its clone, so that checks on the result show whether the
  // imprint outlasts a copy of the entity.
  static Geometry restored(const Geometry& geometry) {
    return geometryOf(MvDbEntity::cast(entityOf<MvDbBody>(geometry)->clone()));
  }
};
INSTANTIATE_TEST_SUITE_P(, Imprint, everywhere());

MvDbEntityPtr solid(const Geometry& geometry) { return entityOf<MvDb3dSolid>(geometry); }

TEST_P(Imprint, SplitsFacesAndEdgesForGoodAndKeepsTheShape) {
  const Geometry can = newCylinder(2, 6), square = newPolygon({{-9, -9, 0}, {9, -9, 0}, {9, 9, 0}, {-9, 9, 0}});
  // Counts are faces, edges and vertices; the bare block has 6, 12 and 8. A circle inside the top
  // face adds one of each. The circle over an edge cuts that edge at y = -1 and y = 1, which gives
  // 2 vertices, 2 more edge pieces and 1 arc: 7, 15, 10. The line across an edge splits it at (4,
  // 0, 0) and leaves nothing where it pierces the bottom face at (2, 0, -2). On the ring a circle
  // adds an edge but no face, since it does not part the surface.
  const struct {
    const char* name;
    Geometry blank;
    MvDbEntityPtr tool;
    Counts counts;
  } cases[] = {
      {"circle", newBlock(), newCircle(1), {7, 13, 9}},
      {"circle over an edge", newBlock(), newCircle(1, {4, 0, 0}), {7, 15, 10}},
      {"circle touching an edge", newBlock(), newCircle(1, {0, 2, 0}), {7, 14, 9}},
      {"polyline with an arc", newBlock(), newPolyline({{0, 0}, {2, 0, 1}, {2, 2}, {0, 2}}, true), {7, 16, 12}},
      {"spline", newBlock(), newSpline({{-5, 0, 0}, {-1, 2, 0}, {1, -2, 0}, {5, 0, 0}}), {7, 15, 10}},
      {"line inside a face", newBlock(), newLine({0, 0, 0}, {1, 1, 0}), {6, 13, 10}},
      {"ray from inside a face", newBlock(), MvDbRay::createObject(MvGePoint3d(), MvGeVector3d(1, 0, 0)), {6, 14, 10}},
      {"xline from afar",
       newBlock(),
       MvDbXline::createObject(MvGePoint3d(99, 0, 0), MvGeVector3d(1, 0, 0)),
       {7, 15, 10}},
      {"line across an edge", newBlock(), newLine({5, 0, 1}, {1, 0, -3}), {6, 13, 9}},
      {"line along an edge", newBlock(), newLine({4, -3, 0}, {4, 3, 0}), {6, 12, 8}},
      {"region in a face",
       newBlock(),
       newRegion({newRectangle(0, 0, 1, 1), newCircle(0.2, {0.5, 0.5, 0})}),
       {8, 17, 13}},
      {"rod through", newBlock(), solid(newCylinder(1, 9)), {8, 14, 10}},
      {"ball across a face", newBlock(), solid(rotated(newSphere(1), kHalfPi, {1, 0, 0})), {7, 13, 9}},
      {"cube standing on it", newBlock(), solid(newBox(1, 1, 1, {0, 0, 0.5})), {7, 16, 12}},
      {"circle round a cylinder", can, newCircle(2), {4, 3, 3}},
      {"arc on a cylinder", can, newArc(2, -1, 1), {3, 3, 4}},
      {"line down a cylinder", can, newLine({2, 0, -9}, {2, 0, 9}), {3, 3, 2}},
      {"line halfway down a cylinder", can, newLine({2, 0, 0}, {2, 0, 9}), {3, 3, 3}},
      {"circle round a ring", newTorus(3, 1), newCircle(3, {0, 0, 1}), {1, 1, 1}},
      {"arc on a ball", newSphere(2), newArc(2, -1, 1), {1, 1, 2}},
      {"sleeve on a cylinder", can, solid(rotated(newCylinder(2, 2), 1, {0, 0, 1})), {5, 4, 4}},
      {"pipe through a cylinder", can, solid(rotated(newCylinder(1, 9), kHalfPi, {0, 1, 0})), {5, 4, 4}},
      {"plane through the poles",
       rotated(newSphere(2), kHalfPi, {1, 0, 0}),
       entityOf<MvDbRegion>(copyOf(square)),
       {2, 1, 1}},
      {"plane through a ring", newTorus(3, 1), entityOf<MvDbRegion>(copyOf(square)), {2, 2, 2}},
      {"void", differenceOf(newBox(9, 9, 9), newSphere(2)), newCircle(2), {8, 13, 9}},
      {"sheet", square, newCircle(1), {2, 5, 5}},
  };
  for (const auto& [name, blank, tool, counts] : cases) {
    SCOPED_TRACE(name);
    const Geometry geometry = here(blank);
    EXPECT_EQ(geometry->imprintEntity(here(tool).get()), Mvad::eOk);
    for (const Geometry& result : {geometry, restored(geometry)}) {
      EXPECT_EQ(countsOf(result), counts);
      EXPECT_TRUE(isClose(areaOf(result), areaOf(blank)));
      // The square is a sheet without volume, so it is recognised by identity and only tested for
      // validity.
      EXPECT_TRUE(blank == square ? isValid(result) : isSolidOfVolume(result, volumeOf(blank)));
      EXPECT_EQ(result->cleanBody(), Mvad::eOk);
      // The same counts after cleaning show that the new edges are not merged away.
      EXPECT_EQ(countsOf(result), counts);
    }
  }
}

TEST_P(Imprint, BothPartsOfAFaceKeepItsColourAndTakeNoneFromTheTool) {
  const MvCmColor red(255, 0, 0);
  const Geometry block = here(newBlock());
  // The origin lies in the top face of the unplaced block. Its index is then used on the placed
  // one, which relies on both numbering their faces alike.
  const MvDbSubentId top = faceAt(newBlock(), {});
  block->setSubentColor(top, red);
  const MvDbRegionPtr disc = newRegion({newCircle(1)});
  disc->geometry()->setColor(MvCmColor(0, 0, 255));
  const ENTITY* face = block->getAcisEntityOf(top);

  ASSERT_EQ(block->imprintEntity(here(disc).get()), Mvad::eOk);
  // The old face entity stays, under its old index, as one of the two parts.
  EXPECT_EQ(block->getAcisEntityOf(top), face);
  int coloured = 0;
  // The disc makes 7 faces out of 6. Exactly two may be red: the disc and what is left around it.
  for (int index = 1; index <= 7; ++index) {
    MvCmColor color;
    coloured += block->getSubentColor({MvDb::kFaceSubentType, index}, color) == Mvad::eOk && color == red;
  }
  EXPECT_EQ(coloured, 2);
  EXPECT_TRUE(isClose(areaOf(geometryOf(disc)), kPi));
}

TEST_P(Imprint, TheNewFaceCanBePressedInOrPulledOut) {
  for (const double height : {-1.0, 3.0}) {
    const Geometry block = here(newBlock());
    ASSERT_EQ(block->imprintEntity(here(newCircle(1, {2, 0, 0})).get()), Mvad::eOk);
    ASSERT_EQ(block->cleanBody(), Mvad::eOk);
    ASSERT_EQ(block->extrudeFacesByDistance({faceAt(block, at(2, 0, 0))}, height, 0), Mvad::eOk);
    // The block holds 8 x 6 x 2 = 96, and the disc of radius 1 adds or removes pi per unit of
    // height. The faces are the first 6, the moved disc and the wall behind it.
    EXPECT_TRUE(isSolidOfVolume(block, 96 + height * kPi));
    EXPECT_EQ(countsOf(block).faces, 8);
  }
}

TEST_P(Imprint, WhatLeavesNoMarkIsRefused) {
  // The leader lies on the top face, so it is refused for its kind and not for its position.
  const MvSmartPtr<MvDbLeader> leader = MvDbLeader::createObject();
  leader->appendVertex({0, 0, 0});
  leader->appendVertex({1, 0, 0});
  const Geometry block = here(newBlock());
  const std::string before = snapshotOf(block);
  EXPECT_EQ(block->imprintEntity(nullptr), Mvad::eInvalidInput);
  EXPECT_EQ(block->imprintEntity(here(leader).get()), Mvad::eInvalidInput);
  EXPECT_EQ(block->imprintEntity(MvDb3dSolid::createObject().get()), Mvad::eInvalidInput);
  // These tools are usable but leave no mark: the circle lies wholly inside the material, and the
  // line only pierces two faces at a point. Hence the other status.
  EXPECT_EQ(block->imprintEntity(here(newCircle(1, {0, 0, -1})).get()), Mvad::eModelingFailure);
  EXPECT_EQ(block->imprintEntity(here(newLine({0, 0, -9}, {0, 0, 9})).get()), Mvad::eModelingFailure);
  EXPECT_EQ(snapshotOf(block), before);
  EXPECT_EQ(emptyGeometry()->imprintEntity(newCircle(1).get()), Mvad::eOk);
}

}  // namespace
