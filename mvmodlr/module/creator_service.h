/*
 * Declares the creator service as a set of overrides of the host's interface, plus one member that
 * ties the module's lifetime to the object. Callers get results through reference parameters and
 * learn of failure from the returned status, or from a null pointer where an entity is returned.
 */
#pragma once

#include "module/load_reference.h"
#include "mv/db/modeler_creator.h"
#include "runtime/runtime_class.h"

// The service through which the host makes modeler geometries. It holds no state.
class MvKvModelerCreatorImpl : public MvModelerGeometryCreator {
 public:
  KV_DECLARE_MEMBERS(MvKvModelerCreatorImpl);

  Status createFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream, bool kernelReads) override;
  // The kernelWrites flag has no effect here, in contrast to saveGeometriesToSat, which passes it
  // on to the writer.
  Status saveEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream, SatVersionWord version,
                           bool kernelWrites) override;
  Status saveGeometriesToSat(const MvModelerGeometryArray& geometries, MvStreamBuf* stream, SatVersionWord version,
                             bool kernelWrites) override;
  Status createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region, bool splitAtIntersections) override;
  Status createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                       MvArray<MvDbEntityArray>* boundaries) override;
  // Does nothing and reports success.
  Status reservedOperation() override { return Mvad::eOk; }
  Status computeHiddenLines(const MvDbEntityArray& entities, const MvGePoint3d& eye, const MvGePoint3d& target,
                            const MvGePoint3d& origin, const MvGeVector3d& viewDirection,
                            MvDbEntityArray& visibleCurves, MvDbEntityArray& hiddenCurves, bool project,
                            bool tangentFlag, bool hiddenFlag, int quality, MvDbEntityArray* tangentEdges) override;
  Status computeHiddenLinesOfInstances(const MvDbEntityArray& entities, const MvArray<const MvGeMatrix3d*>& placements,
                                       const MvGePoint3d& eye, const MvGePoint3d& target, const MvGePoint3d& origin,
                                       const MvGeVector3d& viewDirection, MvDbEntityArray& visibleCurves,
                                       MvDbEntityArray& hiddenCurves, bool tangentFlag, bool hiddenFlag, bool viewFlag,
                                       int quality) override;
  Status computeSilhouettes(const MvDbEntityArray& entities, const MvGePoint3d& eye, const MvGePoint3d& target,
                            const MvGeVector3d& viewDirection, MvDbEntityArray& curves) override;
  // Gives null for a kind outside the range kBody to kNurbSurface.
  MvDbEntityPtr createFromAcisEntity(DbEntityKind kind, ENTITY* entity, SatVersionWord version) override;

 private:
  // Taken as the object is built and given back when it is destroyed, so the module's count covers
  // the object's whole life. It can't be copied, which makes the service non-copyable too.
  LoadReference loadReference_{desc()};
};
