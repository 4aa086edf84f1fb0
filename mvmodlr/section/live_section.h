#pragma once

#include "mv/rx/status.h"

class MvDbEntity;
class MvModelerGeometry;
struct SectionGeometryRecord;

// Cuts the geometry of `source` by the record's section, keeping the far half in it, and appends to the record's
// arrays what the record asks for: flattened for a 2D section, and styled. A caller that passes `reachesForeground`
// styles the background itself. A record without its section, its settings or one of its arrays is eInvalidInput.
Mvad::ErrorStatus generateSectionGeometry(MvModelerGeometry& geometry, SectionGeometryRecord& record,
                                          MvDbEntity* source, bool* reachesForeground);
