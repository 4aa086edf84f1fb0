#pragma once

// How the B-rep classes reach a body that a modeling module holds. Modules are built against the order of the
// operations, so it never changes; a reserved operation only holds its place.
//
// The file owns every interface that it hands out. All geometry is in world coordinates.
//
// A step `getNextX(start, current)` moves `current` round a ring: to the first when both are null, else to the one
// after `current`, or after `start` while `current` is null. The walk is over when `start` comes again.

#include <cstdint>
#include <memory>

#include "mv/db/modeler_types.h"
#include "mv/db/subent.h"
#include "mv/ge/line.h"
#include "mv/ge/nurb_curve.h"
#include "mv/ge/nurb_surface.h"
#include "mv/rx/status.h"

class MvGeExternalBoundedSurface;
class MvIBrBrep;
class MvIBrCoedge;
class MvIBrComplex;
class MvIBrEdge;
class MvIBrEntity;
class MvIBrFace;
class MvIBrFile;
class MvIBrLoop;
class MvIBrShell;
class MvIBrVertex;

namespace MvBr {

enum PointContainment { kInside = 0, kOutside = 1, kOnBoundary = 2 };
// A winding loop runs round a closed surface, so that neither of its sides is the inner one.
enum LoopType { kLoopUnclassified = 0, kLoopExterior = 1, kLoopInterior = 2, kLoopWinding = 3 };
enum ShellType { kShellUnclassified = 0, kShellExterior = 1, kShellInterior = 2 };

}  // namespace MvBr

// A place where a line meets an entity.
class MvIBrHit {
 public:
  using Status = Mvad::ErrorStatus;

  virtual ~MvIBrHit() = default;

  virtual bool isEqualTo(const MvIBrHit* other) const { return other == this; }
  virtual std::unique_ptr<MvIBrHit> clone() const = 0;
  virtual bool isNull() const = 0;
  virtual bool reservedA() const = 0;
  virtual Status getEntityHit(MvIBrEntity*& entity, MvDb::SubentType& type) const = 0;
  // What holds the line between this hit and the next.
  virtual Status getEntityEntered(MvIBrEntity*& entity, MvDb::SubentType& type) const = 0;
  // What the line was tested against.
  virtual Status getEntityAssociated(MvIBrEntity*& entity, MvDb::SubentType& type) const = 0;
  virtual Status getPoint(MvGePoint3d& point) const = 0;
};

using MvIBrHitArray = MvArray<std::unique_ptr<MvIBrHit>>;
using MvGeExternalBoundedSurfaceArray = MvArray<std::unique_ptr<MvGeExternalBoundedSurface>>;

// Accuracies are relative. A null one asks for the default, or for no answer.
class MvIBrEntity {
 public:
  using Status = Mvad::ErrorStatus;

  virtual ~MvIBrEntity() = default;

  virtual bool isEqualTo(const MvIBrEntity* other) const { return other == this; }
  virtual bool isNull() const { return false; }
  virtual bool isValid() const { return true; }
  virtual MvIBrFile* getBrep() const { return nullptr; }
  virtual bool checkEntity() const { return true; }
  virtual Status getSubentId(MvDb::SubentType& /*type*/, int& /*index*/) const { return Mvad::eNotProvided; }
  virtual Status getMassProps(MvMassProperties& /*properties*/, const double* /*density*/,
                              const double* /*requestedAccuracy*/, double* /*achievedAccuracy*/) const {
    return Mvad::eNotProvided;
  }
  virtual Status getVolume(double& /*volume*/) const { return Mvad::eNotProvided; }
  virtual Status getSurfaceArea(double& /*area*/, const double* /*requestedAccuracy*/,
                                double* /*achievedAccuracy*/) const {
    return Mvad::eNotProvided;
  }
  virtual Status getPerimeterLength(double& /*length*/) const { return Mvad::eNotProvided; }
  virtual Status getBoundBlock(MvGeBoundBlock3d& /*block*/) const { return Mvad::eNotProvided; }
  virtual Status getPointContainment(const MvGePoint3d& /*point*/, MvBr::PointContainment& /*containment*/,
                                     MvIBrEntity*& /*container*/, MvDb::SubentType& /*containerType*/) const {
    return Mvad::eNotProvided;
  }
  virtual Status getLineContainment(const MvGeLinearEnt3d& /*line*/, uint32_t /*numHitsWanted*/,
                                    MvIBrHitArray& /*hits*/) const {
    return Mvad::eNotProvided;
  }
  virtual int reservedA() const { return 0; }
  virtual Status reservedB() const { return Mvad::eNotProvided; }
};

// The root of one body's topology.
class MvIBrFile : public MvIBrEntity {
 public:
  virtual void getNextComplex(MvIBrComplex* start, MvIBrComplex*& current) = 0;
  virtual void getNextEdge(MvIBrEdge* start, MvIBrEdge*& current) = 0;
  virtual void getNextFace(MvIBrFace* start, MvIBrFace*& current) = 0;
  virtual void getNextShell(MvIBrShell* start, MvIBrShell*& current) = 0;
  virtual void getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) = 0;
  virtual void getNextBrep(MvIBrBrep* start, MvIBrBrep*& current) = 0;
  virtual MvIBrEntity* getEntityAtSubentId(MvDb::SubentType /*type*/, int /*index*/) { return nullptr; }
};

class MvIBrBrep : public MvIBrEntity {
 public:
  // False when the geometry needs no transform to stand in the world.
  virtual bool getTransformation(MvGeMatrix3d& matrix) const = 0;
};

class MvIBrComplex : public MvIBrEntity {
 public:
  virtual void getNextShell(MvIBrShell* start, MvIBrShell*& current) = 0;
};

class MvIBrShell : public MvIBrEntity {
 public:
  virtual MvIBrComplex* getComplex() const = 0;
  virtual void getNextFace(MvIBrFace* start, MvIBrFace*& current) = 0;
  virtual MvBr::ShellType getShellType() const { return MvBr::kShellUnclassified; }
};

class MvIBrFace : public MvIBrEntity {
 public:
  virtual bool getSurfaceAsNurb(MvGeNurbSurface& nurbs) const = 0;
  virtual std::unique_ptr<MvGeSurface> getSurface() const = 0;
  virtual int reservedFaceA() const { return 0; }
  virtual bool getSurfaceType(MvGe::EntityId& type) const = 0;
  // Whether the face looks the way of its surface's normal.
  virtual bool getOrientToSurface() const = 0;
  virtual MvIBrShell* getShell() const = 0;
  virtual void getNextLoop(MvIBrLoop* start, MvIBrLoop*& current) = 0;
  virtual bool getTrueColor(uint32_t& color) const = 0;
  virtual bool getColorIndex(uint16_t& index) const = 0;
  virtual bool reservedFaceB() const { return false; }
  virtual bool getMaterial(MvDbHandle& handle) const = 0;
  virtual bool reservedC() const { return false; }
  virtual bool reservedD() const { return false; }
  virtual bool getMaterialMapper(MvGeMatrix3d& /*transform*/, uint8_t& /*projection*/, uint8_t& /*tiling*/,
                                 uint8_t& /*autoTransform*/) const {
    return false;
  }
  virtual bool getSurfaceAsTrimmedNurbs(MvGeExternalBoundedSurfaceArray& /*surfaces*/) const { return false; }
  virtual bool reservedE() const { return false; }
  virtual int reservedF() const { return 0; }
  virtual int reservedG() const { return 0; }
  virtual bool reservedH() const { return false; }
};

// Seen from outside, the face lies to the left of its loops.
class MvIBrLoop : public MvIBrEntity {
 public:
  virtual MvIBrFace* getFace() const = 0;
  virtual void getNextCoedge(MvIBrCoedge* start, MvIBrCoedge*& current) = 0;
  virtual void getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) = 0;
  virtual MvIBrCoedge* getCoedge(const MvIBrEdge* edge) const = 0;
  // A parameter curve runs with the loop.
  virtual std::unique_ptr<MvGeCurve2d> getParamCurve(const MvIBrCoedge* coedge) const = 0;
  virtual bool getParamCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve2d& nurbs) const = 0;
  // A curve in space runs with the edge.
  virtual std::unique_ptr<MvGeCurve3d> getOrientedCurve(const MvIBrCoedge* coedge) const = 0;
  virtual bool getCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve3d& nurbs) const = 0;
  virtual bool getEdgeOrientToLoop(const MvIBrCoedge* coedge) const = 0;
  virtual MvBr::LoopType getLoopType() const { return MvBr::kLoopUnclassified; }
};

class MvIBrCoedge : public MvIBrEntity {
 public:
  virtual MvIBrEdge* getEdge() const = 0;
  virtual MvIBrLoop* getLoop() const = 0;
  virtual void getNextCoedgeAroundEdge(MvIBrCoedge* start, MvIBrCoedge*& current) = 0;
};

class MvIBrEdge : public MvIBrEntity {
 public:
  virtual MvIBrVertex* getVertex1() const = 0;
  virtual MvIBrVertex* getVertex2() const = 0;
  virtual MvGe::EntityId getCurveType() const = 0;
  virtual Status getCurve(std::unique_ptr<MvGeCurve3d>& curve) const = 0;
  virtual std::unique_ptr<MvGeCurve3d> getCurve() const = 0;
  virtual bool getCurveAsNurb(MvGeNurbCurve3d& nurbs) const = 0;
  virtual bool getOrientToCurve() const = 0;
  virtual void getNextCoedge(MvIBrCoedge* start, MvIBrCoedge*& current) = 0;
  virtual bool hasColorAttribute(uint8_t kind) const = 0;
  virtual bool getTrueColor(uint32_t& color) const = 0;
  virtual bool getColorIndex(uint16_t& index) const = 0;
};

class MvIBrVertex : public MvIBrEntity {
 public:
  virtual MvGePoint3d getPoint() const = 0;
  virtual void getNextEdge(MvIBrEdge* start, MvIBrEdge*& current) = 0;
  virtual void getNextLoop(MvIBrLoop* start, MvIBrLoop*& current) = 0;
  virtual bool getParamPoint(MvGePoint2d& point, const MvIBrLoop* loop) const = 0;
};
