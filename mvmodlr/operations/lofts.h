#pragma once

// Bodies lofted through cross sections. `result` is null after a failure.

#include "kernel/skin.h"
#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "runtime/owned.h"

class MvDbLoftOptions;

// Throws MvError for a guide that makes no wire.
Mvad::ErrorStatus loftFromEntities(const MvDbEntityArray& sections, const MvDbEntityArray& guides,
                                   const MvDbEntity* path, const MvDbLoftOptions& options, bool solid,
                                   Owned<BODY>& result);

// The same for wire bodies. A ruled loft heeds neither guides, path nor normals. Otherwise guides exclude a path and
// normals, and a path overrides normals.
Mvad::ErrorStatus loftSections(const ENTITY_LIST& sections, const ENTITY_LIST& guides, BODY* path,
                               const MvDbLoftOptions& options, bool solid, Owned<BODY>& result);

skin_options makeSkinOptions(const MvDbLoftOptions& options);
