/*
 * Exercises the index that translates between a body's topology and numbered subentity ids, and
 * the functions that turn ids into graphics markers and back. The tests share a fixture with a 2
 * by 2 by 2 box, which has 6 faces, 12 edges and 8 vertices, so ids just past those counts must
 * fail. Markers are followed from a face to its edges and back to the faces that meet there.
 */
#include "geometry/subent_index.h"

#include "kernel/query.h"
#include "mv/db/database.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using enum MvDb::SubentType;

class SubentIndexTest : public testing::Test {
 protected:
  Geometry box = newBox(2, 2, 2);
  SubentIndex index{box->body()};
};

TEST_F(SubentIndexTest, IdsCountFromOneWithinTheBody) {
  for (const MvDbSubentId id : {MvDbSubentId(kFaceSubentType, 6), {kEdgeSubentType, 1}, {kVertexSubentType, 8}}) {
    EXPECT_EQ(index.idOf(index.entityOf(id)), id);
  }
  // The index of the third id would become a valid 1 if it were cut to 32 bits, so the range check
  // has to use the full 64.
  for (const MvDbSubentId id : {MvDbSubentId(kFaceSubentType, 7),
                                {kEdgeSubentType, 0},
                                {kEdgeSubentType, (int64_t{1} << 32) + 1},
                                {kBodySubentType, 0},
                                {MvDb::SubentType{4}, 1}}) {
    EXPECT_EQ(index.entityOf(id), nullptr);
  }
  EXPECT_EQ(index.entityOf({kBodySubentType, 1}), box->body());
  // The body is found by id 1 but does not get that id back: the reverse lookup gives a default
  // id.
  EXPECT_EQ(index.idOf(box->body()), MvDbSubentId());

  const Geometry other = newSphere(1);
  // An entity of another body keeps its type in the answer but gets index 0, which names nothing.
  EXPECT_EQ(index.idOf(subentEntityUncached(other->body(), {kFaceSubentType, 1})), MvDbSubentId(kFaceSubentType, 0));
  // Assigning a body replaces the box's lists, and a sphere has a single face.
  index = other->body();
  EXPECT_EQ(index.list(kFaceSubentType).count(), 1);
}

TEST_F(SubentIndexTest, AListOfIdsStopsAtTheFirstThatIsOutOfRange) {
  ENTITY_LIST faces;
  const MvDbSubentIdArray ids = {
      {kEdgeSubentType, 2}, {kFaceSubentType, 2}, {kFaceSubentType, 7}, {kFaceSubentType, 1}};
  // The edge is skipped because faces are asked for, face 2 is appended, and face 7 ends the call
  // before face 1 is reached. What was appended until then stays in the list.
  EXPECT_EQ(index.entitiesOf(ids, faces, kFaceSubentType), Mvad::eModelingFailure);
  EXPECT_EQ(faces.count(), 1);
  EXPECT_EQ(SubentIndex().entitiesOf(ids, faces, kFaceSubentType), Mvad::eInvalidInput);
}

TEST_F(SubentIndexTest, MarkersThatNameNothingAreRefused) {
  MvDbFullSubentPathArray paths;
  // A marker holds an index times 4 plus a small remainder: face 2 has 4 * 2 + 1 = 9. Here 3 has
  // index 0, 4 and 8 have remainder 0, and 4 * 13 + 2 has an index beyond the twelve edges.
  for (const GsMarker marker : {-3, 0, 3, 4, 7, 8, 4 * 13 + 2}) {
    EXPECT_EQ(getSubentPathsAtGsMarker(index, kFaceSubentType, marker, paths, {}), Mvad::eInvalidInput) << marker;
  }
  EXPECT_EQ(getSubentPathsAtGsMarker(index, kEdgeSubentType, 5, paths, {}), Mvad::eInvalidInput);
  EXPECT_EQ(getSubentPathsAtGsMarker(index, kVertexSubentType, 7, paths, {}), Mvad::eWrongSubentityType);
  EXPECT_TRUE(paths.empty());

  GsMarkerArray markers;
  for (const MvDbSubentId id : {MvDbSubentId(kVertexSubentType, 1), {kEdgeSubentType, 13}, {kBodySubentType, 1}}) {
    EXPECT_EQ(getGsMarkersAtSubentPath(index, {{}, id}, markers), Mvad::eWrongSubentityType);
  }
}

TEST_F(SubentIndexTest, TheMarkersOfAFacesEdgesLeadBackToIt) {
  const MvDbSubentId face(kFaceSubentType, 2);
  GsMarkerArray markers;
  ASSERT_EQ(getGsMarkersAtSubentPath(index, {{}, face}, markers), Mvad::eOk);
  // The face's own marker comes first, followed by those of its four edges.
  ASSERT_EQ(markers.size(), 5u);
  EXPECT_EQ(markers[0], 9);

  const auto database = MvDbDatabase::createObject();
  const MvDbObjectId inner = database->addObject(MvDb3dSolid::createObject().get());
  const MvDbObjectId outer = database->addObject(MvDb3dSolid::createObject().get());
  for (size_t i = 1; i < markers.size(); ++i) {
    MvDbFullSubentPathArray paths;
    ASSERT_EQ(getSubentPathsAtGsMarker(index, kFaceSubentType, markers[i], paths, {inner, outer}), Mvad::eOk);
    ASSERT_EQ(paths.size(), 2u);
    // An edge of the box borders two faces, so asking for faces gives two paths. Comparing the two
    // booleans for inequality demands that exactly one path names the face we began with.
    EXPECT_NE(paths[0].subentId() == face, paths[1].subentId() == face);
    // The containers are passed innermost first, but a path lists them outermost first.
    EXPECT_EQ(paths[1].objectIds(), (MvDbObjectIdArray{outer, inner}));
  }
}

}  // namespace
