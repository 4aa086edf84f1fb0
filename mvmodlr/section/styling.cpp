/*
 * Styles entities in layers, where each later step overrides the one before: database defaults,
 * then the properties of the source entity if there is one, then the section settings. Names of
 * layers and linetypes are looked up in the settings' database, and a name that is not found
 * leaves the earlier value in place.
 */
#include "section/styling.h"

#include "mv/db/database.h"
#include "mv/db/symbol_table.h"

namespace {

MvDbObjectId findInTable(const MvDbObjectId& tableId, const MvString& name) {
  // The table is open only while this function runs; the id that it returns does not depend on
  // that.
  const auto table = mvrxCheckedCast<MvDbSymbolTable>(tableId.openObject().get());
  return table ? table->getIdAt(name) : MvDbObjectId();
}

void applyStyle(const SectionGeometryRecord& record, MvDbSectionSettings::Geometry kind, MvDbEntity& entity) {
  const MvDbSectionSettings& settings = *record.settings;
  const MvDbSectionSettings::SectionType type = record.sectionType;
  const MvDbDatabase* database = settings.database();

  entity.setDatabaseDefaults(database);
  if (record.propertySource) entity.setPropertiesFrom(record.propertySource);
  entity.setColor(settings.color(type, kind));
  // Entities of a live section keep the layer and plot style from the defaults or the property
  // source.
  if (type != MvDbSectionSettings::kLiveSection) {
    if (const auto layer = findLayerId(settings.layer(type, kind), database); !layer.isNull()) entity.setLayer(layer);
    if (const MvString name = settings.plotStyleName(type, kind); !name.isEmpty()) entity.setPlotStyleName(name);
  }
  const MvDbObjectId linetype = findLinetypeId(settings.linetype(type, kind), database);
  // Setting a null id is avoided, so a missing linetype does not undo what the source entity gave.
  if (!linetype.isNull()) entity.setLinetype(linetype);
  entity.setLinetypeScale(settings.linetypeScale(type, kind));
  entity.setLineWeight(settings.lineWeight(type, kind));
}

}  // namespace

void applySectionSettings(const SectionGeometryRecord& record, MvDbSectionSettings::Geometry kind,
                          const MvDbEntityArray& entities) {
  for (const MvDbEntityPtr& entity : entities) {
    if (entity) applyStyle(record, kind, *entity);
  }
}

MvDbObjectId findLayerId(const MvString& name, const MvDbDatabase* database) {
  return database ? findInTable(database->layerTableId(), name) : MvDbObjectId();
}

MvDbObjectId findLinetypeId(const MvString& name, const MvDbDatabase* database) {
  return database ? findInTable(database->linetypeTableId(), name) : MvDbObjectId();
}
