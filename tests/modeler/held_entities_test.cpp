/*
 * Checks that the faces, edges and vertices of a body come in a reproducible order that outlasts
 * copies and transforms, and that a geometry keeps its rules on editing, versions and release of
 * the kernel entities it holds. The tests on deferred release and on the default geometry work on
 * process-wide state, so their first expectations depend on what already ran in the same process.
 */
#include <thread>

#include "geometry/entity_edits.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/primitives.h"
#include "runtime/deferred_entities.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// A plate with a round hole, a boss and a slanted cut: faces of several kinds, and several loops on one face.
Geometry bracket() {
  const Geometry plate = unionOf(newBox(10, 8, 2), newCone(2, 1, 3, {-2, 1, 2}));
  return differenceOf(differenceOf(plate, newCylinder(1, 9, {2, -1, 0})), newSphere(2, {5, 4, 1}));
}

TEST(Order, IsTheSameInEveryRun) {
  const std::string first = snapshotOf(bracket());
  std::vector<Geometry> kept;  // so that each run gets other addresses
  for (int run = 0; run < 4; ++run) EXPECT_EQ(snapshotOf(kept.emplace_back(bracket())), first);
}

TEST(Order, SurvivesCopiesAndTransforms) {
  const Geometry original = bracket();
  // These keep boxes boxes, so that the centres move as points do.
  for (const MvGeMatrix3d& map : {MvGeMatrix3d(), MvGeMatrix3d::translation({1e3, 2, 3}), MvGeMatrix3d::scaling(-1),
                                  MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0}) * MvGeMatrix3d::scaling(3)}) {
    const Geometry copy = unionOf(emptyGeometry(), original);
    copy->transformBy(map);
    // Volume grows with the size of the determinant: by 1 for the mirror, whose determinant is -1,
    // and by 27 for the threefold scaling.
    EXPECT_TRUE(isSolidOfVolume(copy, volumeOf(original) * std::abs(map.det())));
    for (const auto type : {MvDb::kFaceSubentType, MvDb::kEdgeSubentType, MvDb::kVertexSubentType}) {
      const MvGePoint3dArray before = subentCentres(original, type), after = subentCentres(copy, type);
      ASSERT_EQ(after.size(), before.size());
      // Comparing index by index tests the order itself, not just the set of centres.
      for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(isAt(after[i], map * before[i], 1e-5)) << type << ' ' << i;
    }
  }
}

TEST(HeldEntities, OnlyALoneBodyCanBeEdited) {
  const auto geometry = KvModelerGeometryFull::createObject();
  geometry->setEntities({makeBox(1, 2, 3).release(), makeBox(1, 1, 1).release()}, kSat700);
  EXPECT_EQ(geometry->body(), nullptr);
  EXPECT_EQ(geometry->cleanBody(), Mvad::eModelingFailure);
  // Only the first box counts: 1 x 2 x 3 = 6, not 7 with the second.
  EXPECT_TRUE(isClose(volumeOf(geometry), 6));

  geometry->setEntities({makeBox(1, 1, 1).release()}, kSat700);
  EXPECT_EQ(geometry->cleanBody(), Mvad::eOk);
  EXPECT_EQ(geometry->getSatVersion(), kSat700);

  // The geometry is handed the body it already holds, so the setter must not destroy the old body
  // before it takes the new one.
  geometry->setBody(geometry->body());
  EXPECT_TRUE(isSolidOfVolume(geometry, 1));
  EXPECT_EQ(geometry->getSatVersion(), kSab700);

  geometry->clear();
  EXPECT_TRUE(geometry->isNull());
  EXPECT_EQ(geometry->getSatVersion(), 0u);
}

TEST(HeldEntities, WaitForTheKernelWhenReleasedOnAThreadWithoutIt) {
  Geometry box = newBox(1, 1, 1);
  std::thread([&] { box.reset(); }).join();
  // The join ends the release before the count is read. A count of 1 also needs a list that was
  // empty at the start.
  EXPECT_EQ(KvDeferredEntityList::instance().count(), 1);
  kvFlushDeferredEntities();
}

class Answering : public KvModelerGeometryBase {
 public:
  Status defaultGeometryOp166() override { return Mvad::eNoIntersection; }
};

TEST(DefaultGeometry, AnswersTwoOperationsAndIsKeptOnceGiven) {
  const Geometry geometry = emptyGeometry();
  EXPECT_EQ(geometry->defaultGeometryOp166(), Mvad::eNotProvided);
  MvSetModelerDefaultGeometry(MvRxObjectImpl<Answering>::createObject());
  EXPECT_EQ(geometry->defaultGeometryOp165(), Mvad::eNotProvided);
  // Null does not take the default away: Op166 is still answered, even through a geometry made
  // before the default was set.
  MvSetModelerDefaultGeometry(nullptr);
  EXPECT_EQ(geometry->defaultGeometryOp166(), Mvad::eNoIntersection);
}

}  // namespace
