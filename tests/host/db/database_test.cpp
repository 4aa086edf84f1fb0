/*
 * Covers colors, the object database and modeler entities that have no geometry yet. Colors are
 * converted between palette index, RGB value and stored word. The database tests follow objects
 * through adding, lookup by handle or name, cloning and the destruction of their database, and
 * show that model and paper space hold separate coordinate systems.
 */
#include "mv/db/database.h"

#include <gtest/gtest.h>

#include "mv/db/lines.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/symbol_table.h"
#include "mv/rx/stream.h"

namespace {

MvCmColor indexColor(uint16_t index) {
  MvCmColor color;
  color.setColorIndex(index);
  return color;
}

TEST(Color, PaletteEntriesAndTheirTrueColorsFindEachOther) {
  const std::pair<uint16_t, uint32_t> entries[] = {{1, 0xFF0000},  {5, 0x0000FF},   {11, 0xFF7F7F},  {30, 0xFF7F00},
                                                   {94, 0x009900}, {150, 0x007FFF}, {250, 0x333333}, {254, 0xD6D6D6}};
  for (const auto& [index, rgb] : entries) {
    const MvCmColor color = indexColor(index);
    EXPECT_EQ(color.rgb(), rgb) << index;
    EXPECT_EQ(MvCmColor(color.red(), color.green(), color.blue()).colorIndex(), index);
  }
  // A color that is not in the palette gets the index of a close entry, here pure red.
  EXPECT_EQ(MvCmColor(250, 3, 2).colorIndex(), 1);
}

// The top byte says how to read the rest: C2 is followed by red, green and blue, C3 by a palette
// index.
TEST(Color, TheStoredWordCarriesTheMethod) {
  EXPECT_EQ(MvCmColor(1, 2, 3).color(), 0xC2010203);
  EXPECT_EQ(indexColor(3).color(), 0xC3000003);
  EXPECT_TRUE(indexColor(0).isByBlock());
  EXPECT_TRUE(indexColor(256).isByLayer());
  // Index 0 and 256 have meanings of their own, and an index above 256 counts as no color.
  EXPECT_TRUE(indexColor(300).isNone());
}

TEST(Database, FindsObjectsByHandleAndRecordsByName) {
  const MvDbDatabasePtr database = MvDbDatabase::createObject();
  const MvDbObjectId steel = database->addMaterial("steel");
  const MvDbObjectId walls = database->addLayer("walls", indexColor(3));

  EXPECT_TRUE(MvDbMaterial::cast(database->getMvDbObjectId(steel.handle()).openObject()));
  EXPECT_TRUE(database->getMvDbObjectId(0).isNull());
  // The layer was the last object added, so the next handle is not in use.
  EXPECT_TRUE(database->getMvDbObjectId(walls.handle() + 1).isNull());
  // A name already taken gives a null id and leaves the existing layer as it was, so its color is
  // still 3 at the end.
  EXPECT_TRUE(database->addLayer("walls", indexColor(4)).isNull());

  const auto layers = MvDbSymbolTable::cast(database->layerTableId().openObject());
  EXPECT_EQ(layers->getIdAt("walls"), walls);
  // Names are looked up within one table: the material is unknown among the layers.
  EXPECT_TRUE(layers->getIdAt("steel").isNull());
  EXPECT_EQ(MvDbLayerTableRecord::cast(walls.openObject())->color().colorIndex(), 3);
}

TEST(Database, IdsAndObjectsOutliveIt) {
  MvDbDatabasePtr database = MvDbDatabase::createObject();
  const auto line = MvDbLine::createObject();
  const MvDbObjectId id = database->addObject(line);
  // An object that belongs to one database is refused by another.
  EXPECT_TRUE(MvDbDatabase().addObject(line).isNull());

  database.reset();
  // The id can still be used but opens nothing. The line itself lives on through the test's
  // pointer, which now holds the sole reference.
  EXPECT_FALSE(id.openObject());
  EXPECT_EQ(line->database(), nullptr);
  EXPECT_EQ(line->numRefs(), 1);
}

TEST(Database, ACloneKeepsShapeAndPropertiesButNotTheId) {
  MvDbDatabase database;
  const auto line = MvDbLine::createObject(MvGePoint3d(), MvGePoint3d(1, 2, 3));
  // This puts the line on the default layer, the property the clone is expected to share.
  line->setDatabaseDefaults(&database);
  database.addObject(line);

  const auto clone = MvDbLine::cast(line->clone());
  EXPECT_EQ(clone->endPoint(), MvGePoint3d(1, 2, 3));
  EXPECT_EQ(clone->layerId(), database.defaultLayerId());
  EXPECT_TRUE(clone->objectId().isNull());
}

TEST(Database, EachSpaceHasItsOwnUcs) {
  MvDbDatabase database;
  const MvDbObjectId modelSpace = mvrxService<MvDbSpaceService>().modelSpaceId(&database);
  EXPECT_EQ(database.currentSpaceId(), modelSpace);

  database.setPaperSpaceCurrent(true);
  EXPECT_NE(database.currentSpaceId(), modelSpace);
  // The axes must be perpendicular, and these have the dot product 2. Their lengths do not matter:
  // the next call passes axes of length 2 and 3, and the y axis is stored as a unit vector.
  EXPECT_EQ(database.setUcs({0, 2, 0}, {0, 1, 1}), Mvad::eInvalidInput);
  EXPECT_EQ(database.setUcs({0, 2, 0}, {0, 0, 3}), Mvad::eOk);
  // The change went to the paper space system because that space was current; the model space axes
  // stay at their defaults.
  EXPECT_EQ(database.pucsydir(), MvGeVector3d::kZAxis);
  EXPECT_EQ(database.ucsydir(), MvGeVector3d::kYAxis);
}

TEST(ModelerEntity, WithoutAGeometryItNeedsNoModule) {
  MvDb3dSolid solid;
  MvDbEntityArray pieces;
  EXPECT_TRUE(MvDb3dSolid::cast(solid.clone())->isNull());
  EXPECT_EQ(solid.explode(pieces), Mvad::eNotApplicable);
  EXPECT_EQ(solid.writeGeometry(MvMemoryStream::createNew().get(), kSab700), Mvad::eNothingToWrite);
  // The other calls report the lack of a geometry by a status or an empty clone, but this one has
  // no status to return and throws.
  EXPECT_THROW(solid.ensureGeometry(), MvError);
}

}  // namespace
