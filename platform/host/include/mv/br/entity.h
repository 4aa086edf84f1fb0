#pragma once

#include "mv/br/interfaces.h"
#include "mv/rx/object.h"

class MvBrEntity;

// The entities are null where there is none.
struct MvBrHit {
  MvGePoint3d point;
  std::unique_ptr<MvBrEntity> entityHit;
  std::unique_ptr<MvBrEntity> entityEntered;
  std::unique_ptr<MvBrEntity> entityAssociated;
};

// A handle to a piece of a body's topology, cheap to copy. It keeps its file alive, so it may outlive a change of the
// body; it then describes nothing. Asking a null handle throws MvError(eUninitialisedObject).
class MvBrEntity {
 public:
  using Status = Mvad::ErrorStatus;

  virtual ~MvBrEntity() = default;

  bool isNull() const { return !implementation_; }
  bool operator==(const MvBrEntity& other) const;

  bool checkEntity() const { return entity().checkEntity(); }
  Status getSubentId(MvDbSubentId& id) const;
  // Binds this handle to what the path names in a solid, region, body or surface.
  Status setSubentPath(const MvDbFullSubentPath& path);

  Status getBoundBlock(MvGeBoundBlock3d& block) const { return entity().getBoundBlock(block); }
  Status getMassProps(MvMassProperties& properties) const {
    return entity().getMassProps(properties, nullptr, nullptr, nullptr);
  }
  Status getVolume(double& volume) const { return entity().getVolume(volume); }
  Status getSurfaceArea(double& area) const { return entity().getSurfaceArea(area, nullptr, nullptr); }
  Status getPerimeterLength(double& length) const { return entity().getPerimeterLength(length); }

  // The container is an MvBrBrep, MvBrFace, MvBrEdge or MvBrVertex; null for a point outside.
  Status getPointContainment(const MvGePoint3d& point, MvBr::PointContainment& containment,
                             std::unique_ptr<MvBrEntity>& container) const;
  Status getLineContainment(const MvGeLinearEnt3d& line, uint32_t numHitsWanted, MvArray<MvBrHit>& hits) const;

 protected:
  MvBrEntity() = default;
  explicit MvBrEntity(MvIBrEntity* implementation);
  MvBrEntity(const MvBrEntity&) = default;
  MvBrEntity& operator=(const MvBrEntity&) = default;

  MvIBrEntity& entity() const;

 private:
  virtual bool canHold(const MvIBrEntity* implementation) const = 0;

  MvIBrEntity* implementation_ = nullptr;
  MvRxObjectPtr file_;
};

template <class Implementation>
class MvBrHandle : public MvBrEntity {
 public:
  using Interface = Implementation;

  MvBrHandle() = default;
  explicit MvBrHandle(Interface* implementation) : MvBrEntity(implementation) {}

  Interface& implementation() const { return static_cast<Interface&>(entity()); }

 private:
  bool canHold(const MvIBrEntity* candidate) const override { return dynamic_cast<const Interface*>(candidate); }
};
