/*
 * Drives the creator service, which turns streams into arrays of geometries and back, and two
 * neighbouring helpers that copy bodies into regions and look up faces by id. Most tests run a
 * round trip: shapes are saved into the fixture's memory stream, and its bytes are then read
 * again, searched as text or parsed with ACIS::File. The rest check that bad input gives the right
 * status and leaves the output as it was. A test that saves successfully more than once takes a
 * new stream for each save, so that bytes of different saves do not mix.
 */
#include <gtest/gtest.h>

#include <map>

#include "attributes/appearance.h"
#include "bridge/host_arrays.h"
#include "bridge/stored_copies.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "mv/acis/file.h"
#include "mv/db/database.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_creator.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

class Creator : public testing::Test {
 protected:
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from void
  // functions. After a failed read the caller still gets whatever the array holds, so tests check
  // its size before they index it.
  MvModelerGeometryArray read(const std::string& bytes) {
    MvModelerGeometryArray geometries;
    EXPECT_EQ(creator->createFromSat(geometries, MvMemoryStream::createFrom(bytes).get()), Mvad::eOk);
    return geometries;
  }

  MvModelerGeometryCreatorPtr creator = mvrxCreateService<MvModelerGeometryCreator>();
  MvMemoryStreamPtr stream = MvMemoryStream::createNew();
};

// A geometry that cannot be saved.
Geometry brokenBox() {
  Geometry box = newBox(1, 1, 1);
  // A NaN coordinate spoils one vertex in place, so the box still has a body but saving it must
  // fail.
  entities_of<VERTEX>(box->body()).at(0)->geometry()->set_coords({std::nan(""), 0, 0});
  return box;
}

MvCmColor indexColor(uint16_t index) {
  MvCmColor color;
  color.setColorIndex(index);
  return color;
}

TEST_F(Creator, JoinsGeometriesUpToTheFirstNullAndSplitsThemAgain) {
  // The word joins a form and a version, as in kSatBinary | 21800.
  for (const SatVersionWord word : {kSat700, kSab700, kSatBinary | 21800}) {
    stream = MvMemoryStream::createNew();
    // The null in third place ends the list, so the sphere after it is not written and two
    // geometries come back.
    ASSERT_EQ(creator->saveGeometriesToSat({newBox(1, 2, 3), newBox(2, 2, 2, {9, 0, 0}), nullptr, newSphere(1)},
                                           stream.get(), word),
              Mvad::eOk);
    const MvModelerGeometryArray geometries = read(stream->bytes());
    ASSERT_EQ(geometries.size(), 2U);
    EXPECT_TRUE(isSolidOfVolume(geometries[0], 6));
    EXPECT_TRUE(isAt(centroidOf(geometries[1]), {9, 0, 0}));
    // With no stream, readSat reads nothing and reports the word the geometry holds. It must equal
    // the one used for saving, in both form and version.
    SatVersionWord held = 0;
    geometries[1]->readSat(nullptr, &held, true);
    EXPECT_EQ(held, word);
  }
}

TEST_F(Creator, ABodyKeepsTheUnitsOfItsFile) {
  // The number that opens this header line is the units scale. It is changed from 1 to 1000 before
  // reading, and must come out as 1000 again although the save call names no units.
  const MvModelerGeometryArray geometries = read(edited(dataFile("cone.sat"), "\n1 9.99", "\n1000 9.99"));
  ASSERT_EQ(creator->saveGeometriesToSat(geometries, stream.get(), kSat700), Mvad::eOk);
  EXPECT_EQ(occurrences(stream->bytes(), "\n1000 9.99"), 1);
}

TEST_F(Creator, NoDataIsOneEmptyGeometryAndBadDataIsNone) {
  ASSERT_EQ(creator->saveGeometriesToSat({}, stream.get(), kSat700), Mvad::eOk);
  for (const std::string& bytes : {std::string(), stream->bytes()}) {
    const MvModelerGeometryArray geometries = read(bytes);
    ASSERT_EQ(geometries.size(), 1U);
    EXPECT_TRUE(geometries[0]->isNull());
  }
  MvModelerGeometryArray geometries;
  // The first 400 characters end inside the data, so the read must fail and add nothing to the
  // array.
  const auto cut = MvMemoryStream::createFrom(dataFile("cone.sat").substr(0, 400));
  EXPECT_EQ(creator->createFromSat(geometries, cut.get()), Mvad::eInvalidInput);
  EXPECT_TRUE(geometries.empty());
}

TEST_F(Creator, AShapeThatCannotBeWrittenFailsTheWholeSave) {
  const MvDbEntityPtr solid = entityOf<MvDb3dSolid>(newSphere(1));
  // The sphere comes first and is sound, yet the broken box after it must stop the whole save. The
  // length check after the three failing calls shows that none of them left bytes behind.
  EXPECT_EQ(creator->saveEntitiesToSat({solid, entityOf<MvDb3dSolid>(brokenBox())}, stream.get(), kSat700),
            Mvad::eModelingFailure);
  EXPECT_EQ(creator->saveGeometriesToSat({emptyGeometry()}, stream.get(), kSat700), Mvad::eNothingToWrite);
  EXPECT_EQ(creator->saveEntitiesToSat({solid}, nullptr, kSat700), Mvad::eInvalidInput);
  EXPECT_EQ(stream->length(), 0U);

  // A solid without a shape, a line and a null are passed over. Unlike in saveGeometriesToSat, the
  // null does not end the list: the sphere behind it is still written, as the one body record.
  const MvDbEntityArray mixed = {MvDb3dSolid::createObject(), MvDbLine::createObject(), nullptr, solid};
  ASSERT_EQ(creator->saveEntitiesToSat(mixed, stream.get(), kSat700), Mvad::eOk);
  EXPECT_EQ(occurrences(stream->bytes(), "\nbody "), 1);
}

TEST_F(Creator, EntitiesAreSavedWithTheirDrawingsUnitsAndColors) {
  const MvDbDatabasePtr database = MvDbDatabase::createObject();
  const MvDb3dSolidPtr solid = entityOf<MvDb3dSolid>(newBox(1, 1, 1));
  solid->setLayer(database->addLayer("green", indexColor(3)));
  database->addObject(solid);
  const std::vector<FACE*> faces = entities_of<FACE>(solid->geometry()->body());
  // Three faces get colours of their own: one by block, which has no colour to resolve to here,
  // one by index 1, which is red (0xFF0000), and one by RGB (0x010203). The other three are left
  // to inherit.
  setEntityColor(faces[0], indexColor(MvCmColor::kIndexByBlock));
  setEntityColor(faces[1], indexColor(1));
  setEntityColor(faces[2], MvCmColor(1, 2, 3));

  ASSERT_EQ(creator->saveEntitiesToSat({solid}, stream.get(), kSat700), Mvad::eOk);
  // A scale of 25.4 stands for inches. It is searched for as 25.39999 because the nearest double
  // lies just below 25.4 and is written with all its digits.
  EXPECT_EQ(occurrences(stream->bytes(), "\n25.39999"), 1);
  // Saving leaves the position at the end, so the stream must be rewound before the file can be
  // read from it.
  stream->rewind();
  ACIS::File file;
  ASSERT_TRUE(file.In(stream.get()));
  std::map<uint32_t, int> counts;
  constexpr uint32_t kUnresolved = 0xFFFFFFFF;
  // The loop ends at the first index for which there is no entity. rgb is reset on each pass, so
  // an unresolved colour cannot be counted under the one before it.
  for (size_t i = 0; ACIS::ENTITY* entity = file.GetEntityByIndex(i); ++i) {
    uint32_t rgb = kUnresolved;
    // The cast is to a reference, so an entity that is not a ColoredEntity throws instead of being
    // skipped.
    dynamic_cast<ACIS::ColoredEntity&>(*entity).trueColor(rgb);
    ++counts[rgb];
  }
  // The body, three faces and twelve edges take the layer's colour.
  EXPECT_EQ(counts, (std::map<uint32_t, int>{{kUnresolved, 1}, {0xFF0000, 1}, {0x010203, 1}, {0x00FF00, 16}}));

  // Changing the drawing to metric must turn the scale into 1, and the solid's own colour must now
  // win over the layer's.
  database->setMeasurement(MvDb::kMetric);
  solid->setColor(MvCmColor(9, 8, 7));
  stream = MvMemoryStream::createNew();
  ASSERT_EQ(creator->saveEntitiesToSat({solid}, stream.get(), kSat700), Mvad::eOk);
  EXPECT_EQ(occurrences(stream->bytes(), "\n1 9.9999"), 1);
  MvCmColor color;
  // Face 5 was given no colour above, so it shows the solid's. The temporary array keeps the body
  // alive until the end of this statement.
  EXPECT_EQ(getEntityColor(entities_of<FACE>(read(stream->bytes())[0]->body()).at(5), color), Mvad::eOk);
  EXPECT_EQ(color, MvCmColor(9, 8, 7));
}

TEST_F(Creator, WrapsAKernelEntityOnlyInAKnownKind) {
  Owned<BODY> body;
  ASSERT_TRUE(api_make_cuboid(1, 2, 3, body.out()).ok());
  // The refused call must not take the body, since the next call still needs it; only there is
  // ownership given up with release().
  EXPECT_FALSE(creator->createFromAcisEntity(DbEntityKind{6}, body.get(), kSab700));
  const MvDbEntityPtr entity = creator->createFromAcisEntity(DbEntityKind::kSolid, body.release(), kSab700);
  EXPECT_TRUE(MvDb3dSolid::cast(entity));
  EXPECT_TRUE(isSolidOfVolume(geometryOf(entity), 6));
}

TEST(StoredCopies, ARegionGetsItsOwnCopyOrAStatus) {
  const Geometry triangle = newPolygon({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}});
  MvDbRegionPtr region;
  // Each of the three failures has its own status, and none may set the region.
  EXPECT_EQ(regionFromBody(region, nullptr, kSab700, {}), Mvad::eInvalidInput);
  EXPECT_EQ(regionFromBody(region, brokenBox()->body(), kSab700, {}), Mvad::eModelingFailure);
  EXPECT_EQ(regionFromSurface(region, MvDbSurface::createObject().get()), Mvad::eNothingToWrite);
  EXPECT_FALSE(region);

  ASSERT_EQ(regionFromBody(region, triangle->body(), kSab700, {}), Mvad::eOk);
  // Different pointers show that the region holds a copy, so the triangle keeps its own body.
  EXPECT_NE(region->geometry()->body(), triangle->body());
  // The region is turned into a surface and back; the area must still be 4 * 3 / 2 = 6.
  ASSERT_EQ(regionFromSurface(region, entityOf<MvDbSurface>(geometryOf(region)).get()), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(geometryOf(region)), 6));
}

TEST(HostArrays, FacesAreFoundUpToTheFirstIdThatHasNone) {
  const Geometry box = newBox(1, 1, 1);
  ENTITY_LIST faces;
  // Ids count from 1, so id 2 is the face at index 1. A box has six faces, so id 7 fails, but the
  // face found before it stays in the list.
  EXPECT_EQ(facesFromSubentIds({{MvDb::kFaceSubentType, 2}, {MvDb::kFaceSubentType, 7}}, box->body(), faces),
            Mvad::eModelingFailure);
  EXPECT_EQ(faces.array<FACE>(), std::vector{entities_of<FACE>(box->body()).at(1)});
  EXPECT_EQ(facesFromSubentIds({}, nullptr, faces), Mvad::eInvalidInput);
}

}  // namespace
