#pragma once

#include "mv/db/section.h"

// Gives each entity the look that the record's settings hold for that kind of geometry.
void applySectionSettings(const SectionGeometryRecord& record, MvDbSectionSettings::Geometry kind,
                          const MvDbEntityArray& entities);

// The null id when there is no database, or it has no such name.
MvDbObjectId findLayerId(const MvString& name, const MvDbDatabase* database);
MvDbObjectId findLinetypeId(const MvString& name, const MvDbDatabase* database);

inline MvDbSectionSettings::SectionType sectionGeometryType(const SectionGeometryRecord& record) {
  return record.sectionType;
}
inline MvDbSectionSettings* sectionSettingsOf(const SectionGeometryRecord& record) { return record.settings; }
inline MvDbSection* sectionOf(const SectionGeometryRecord& record) { return record.section; }
inline MvDbEntity* propertySourceOf(const SectionGeometryRecord& record) { return record.propertySource; }
