#pragma once

#include "kernel/entity.h"
#include "mv/br/interfaces.h"
#include "mv/rx/object.h"

class MvSpaBrFile;

// The base of all that shows a kernel entity to the host's B-rep classes. It never owns the entity.
class MvSpaBrEntity : public MvRxObject {
 public:
  using Status = Mvad::ErrorStatus;

  virtual Status getPointContainment(const MvGePoint3d& point, MvBr::PointContainment& containment,
                                     MvIBrEntity*& container, MvDb::SubentType& containerType) const;
  virtual bool isNull() const { return !entity; }
  virtual bool isEqual(const MvSpaBrEntity& other) const { return entity == other.entity; }
  virtual MvSpaBrFile* getFile() const { return file; }
  virtual Status setEntity(ENTITY* wrapped, MvSpaBrFile* owner);
  virtual ENTITY* getEntity() const { return entity; }
  virtual Status getBoundBlock(MvGeBoundBlock3d& block) const;
  virtual bool checkEntity() const;
  virtual Status getLineContainment(const MvGeLinearEnt3d& line, uint32_t numHitsWanted, MvIBrHitArray& hits) const;
  virtual MvBr::ShellType getShellType() const;
  virtual Status getMassProps(MvMassProperties& properties, const double* density, const double* requestedAccuracy,
                              double* achievedAccuracy) const;
  virtual Status getVolume(double& volume) const;
  virtual Status getSurfaceArea(double& area, const double* requestedAccuracy, double* achievedAccuracy) const;
  virtual Status getPerimeterLength(double& length) const;

  void forgetEntity() { entity = nullptr; }

 protected:
  ENTITY* entity = nullptr;
  MvSpaBrFile* file = nullptr;  // not counted
};

// The kernel entity behind an interface; null unless that is a wrapper of ours for such an entity.
template <class Entity>
Entity* entityBehind(const MvIBrEntity* wrapper) {
  const auto* ours = dynamic_cast<const MvSpaBrEntity*>(wrapper);
  return ours ? entity_cast<Entity>(ours->getEntity()) : nullptr;
}

// Whether the transform of the entity's body mirrors it. Its loops then run the other way in the world.
bool isMirrored(const ENTITY* entity);
