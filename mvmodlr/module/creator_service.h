#pragma once

#include "module/load_reference.h"
#include "mv/db/modeler_creator.h"
#include "runtime/runtime_class.h"

// The service through which the host makes modeler geometries. It holds no state.
class MvKvModelerCreatorImpl : public MvModelerGeometryCreator {
 public:
  KV_DECLARE_MEMBERS(MvKvModelerCreatorImpl);

  Status createFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream, bool kernelReads) override;
  Status saveEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream, SatVersionWord version,
                           bool kernelWrites) override;
  Status saveGeometriesToSat(const MvModelerGeometryArray& geometries, MvStreamBuf* stream, SatVersionWord version,
                             bool kernelWrites) override;
  Status createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region, bool splitAtIntersections) override;
  Status createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                       MvArray<MvDbEntityArray>* boundaries) override;
  Status reservedOperation() override { return Mvad::eOk; }
  MvDbEntityPtr createFromAcisEntity(DbEntityKind kind, ENTITY* entity, SatVersionWord version) override;

 private:
  LoadReference loadReference_{desc()};
};
