#pragma once

#include "mv/acis/sat_version.h"
#include "mv/db/entity.h"

class MvBrBrep;
class MvModelerGeometry;
class MvStreamBuf;

// A new, empty geometry of the loaded modeler module; throws eNotProvided when there is none.
MvSmartPtr<MvModelerGeometry> mvdbCreateModelerGeometry();

// An entity whose shape is kept by a modeler geometry. A copy gets a geometry of its own.
class MvDbModelerEntity : public MvDbEntity {
 public:
  MVRX_DECLARE_MEMBERS(MvDbModelerEntity);

  ~MvDbModelerEntity() override;

  // Null until the entity is given one.
  MvModelerGeometry* geometry() const { return geometry_.get(); }
  // The geometry, made first when there is none.
  MvModelerGeometry& ensureGeometry();
  void setGeometry(MvModelerGeometry* geometry);
  bool isNull() const;
  Mvad::ErrorStatus getBrep(MvBrBrep& brep) const;

  // A failure leaves the entity as it was.
  Mvad::ErrorStatus readGeometry(MvStreamBuf* stream);
  Mvad::ErrorStatus writeGeometry(MvStreamBuf* stream, SatVersionWord version) const;

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;
  Mvad::ErrorStatus explode(MvDbEntityArray& pieces) const override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;

 protected:
  MvDbModelerEntity();
  MvDbModelerEntity(const MvDbModelerEntity& other);
  MvDbModelerEntity& operator=(const MvDbModelerEntity& other);

  // For the operations that take a geometry apart. Null without a geometry.
  MvSmartPtr<MvModelerGeometry> copyOfGeometry() const;

 private:
  MvSmartPtr<MvModelerGeometry> geometry_;
};

class MvDb3dSolid : public MvDbModelerEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDb3dSolid);
};

class MvDbBody : public MvDbModelerEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbBody);
};

// A bounded piece of a plane.
class MvDbRegion : public MvDbModelerEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbRegion);

  // Appends a new region for each loop among the curves.
  static Mvad::ErrorStatus createFromCurves(const MvDbEntityArray& curves, MvDbEntityArray& regions);

  Mvad::ErrorStatus getNormal(MvGeVector3d& normal) const;
};

class MvDbSurface : public MvDbModelerEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbSurface);

  // Appends a new region for each planar face.
  Mvad::ErrorStatus convertToRegion(MvDbEntityArray& regions) const;
};

class MvDbPlaneSurface : public MvDbSurface {
 public:
  MVDB_DECLARE_MEMBERS(MvDbPlaneSurface);
};

class MvDbNurbSurface : public MvDbSurface {
 public:
  MVDB_DECLARE_MEMBERS(MvDbNurbSurface);
};

using MvDb3dSolidPtr = MvSmartPtr<MvDb3dSolid>;
using MvDbRegionPtr = MvSmartPtr<MvDbRegion>;
using MvDbSurfacePtr = MvSmartPtr<MvDbSurface>;
using MvDbNurbSurfacePtr = MvSmartPtr<MvDbNurbSurface>;

// Appends the curves that bound the region.
Mvad::ErrorStatus mvdbExplodeRegion(const MvDbRegion* region, MvDbEntityArray& curves);
