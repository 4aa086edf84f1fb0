#pragma once

#include <cstdint>

#include "mv/acis/sat_version.h"
#include "mv/db/entity.h"
#include "mv/db/modeler_geometry.h"
#include "mv/ge/matrix3d.h"
#include "mv/rx/array.h"
#include "mv/rx/object.h"

class ENTITY;
class MvStreamBuf;

// The kind of entity that is made around a modeler geometry. The numbers never change.
enum class DbEntityKind : int32_t { kBody = 1, kSolid = 2, kRegion = 3, kSurface = 4, kNurbSurface = 5 };

using MvModelerGeometryArray = MvArray<MvModelerGeometryPtr>;

// The service that makes modeler geometries. The host gets one with mvrxCreateService<MvModelerGeometryCreator>().
// The order of the operations never changes.
class MvModelerGeometryCreator : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvModelerGeometryCreator);

  using Status = Mvad::ErrorStatus;

  // Appends a geometry for each body of the SAT or SAB data; one empty geometry when there is no data.
  virtual Status createFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream, bool kernelReads = true) = 0;
  // Writes the solids, regions, bodies and surfaces among the entities as one file, with their colours and units.
  virtual Status saveEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream, SatVersionWord version,
                                   bool kernelWrites = true) = 0;
  // Writes the geometries up to the first null one as one file.
  virtual Status saveGeometriesToSat(const MvModelerGeometryArray& geometries, MvStreamBuf* stream,
                                     SatVersionWord version, bool kernelWrites = true) = 0;

  // One region from all the curves.
  virtual Status createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region,
                              bool splitAtIntersections) = 0;
  // A region for each loop among the curves and, if asked for, the entities that bound each.
  virtual Status createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                               MvArray<MvDbEntityArray>* boundaries = nullptr) = 0;
  // Keeps its place in the order; the host gives it no meaning.
  virtual Status reservedOperation() = 0;

  // Append what the eye sees of the entities together, as curves. `project` flattens them onto the plane through the
  // origin. The tangent flag drops smooth edges inside the outline; without it, `tangentEdges` lists the visible ones
  // a second time. The hidden flag asks for hidden curves. The quality runs from 0 to 3.
  virtual Status computeHiddenLines(const MvDbEntityArray& entities, const MvGePoint3d& eye, const MvGePoint3d& target,
                                    const MvGePoint3d& origin, const MvGeVector3d& viewDirection,
                                    MvDbEntityArray& visibleCurves, MvDbEntityArray& hiddenCurves, bool project,
                                    bool tangentFlag, bool hiddenFlag, int quality, MvDbEntityArray* tangentEdges) = 0;
  // The same in the coordinates of the drawing; the view flag asks for perspective. A null placement leaves its entity
  // where it is.
  virtual Status computeHiddenLinesOfInstances(const MvDbEntityArray& entities,
                                               const MvArray<const MvGeMatrix3d*>& placements, const MvGePoint3d& eye,
                                               const MvGePoint3d& target, const MvGePoint3d& origin,
                                               const MvGeVector3d& viewDirection, MvDbEntityArray& visibleCurves,
                                               MvDbEntityArray& hiddenCurves, bool tangentFlag, bool hiddenFlag,
                                               bool viewFlag, int quality) = 0;
  // The visible edges and silhouettes, where they lie on the entities.
  virtual Status computeSilhouettes(const MvDbEntityArray& entities, const MvGePoint3d& eye, const MvGePoint3d& target,
                                    const MvGeVector3d& viewDirection, MvDbEntityArray& curves) = 0;

  // A new entity that has taken the kernel entity over; null for an unknown kind.
  virtual MvDbEntityPtr createFromAcisEntity(DbEntityKind kind, ENTITY* entity, SatVersionWord version) = 0;
};

using MvModelerGeometryCreatorPtr = MvSmartPtr<MvModelerGeometryCreator>;
