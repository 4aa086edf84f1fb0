#pragma once

// Modeler geometries and regions that get their own copy of a shape by way of its stored form.

#include "kernel/save_restore.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/modeler_geometry.h"

class ENTITY;

// The entities stay the caller's. A failure leaves the result as it was.
Mvad::ErrorStatus modelerGeometryFromEntities(MvModelerGeometryPtr& geometry, const ENTITY_LIST& entities,
                                              SatVersionWord word, const FileInfo& info, bool kernelReads = true);
Mvad::ErrorStatus modelerGeometryRegion(MvDbRegionPtr& region, const ENTITY_LIST& entities, SatVersionWord word,
                                        const FileInfo& info);
Mvad::ErrorStatus regionFromBody(MvDbRegionPtr& region, ENTITY* body, SatVersionWord word, const FileInfo& info);
Mvad::ErrorStatus regionFromSurface(MvDbRegionPtr& region, const MvDbSurface* surface);
