#pragma once

#include <deque>
#include <map>
#include <vector>

#include "br/entity_base.h"
#include "geometry/subent_index.h"
#include "kernel/flat_table.h"
#include "kernel/topology.h"

// Joins MvSpaBrEntity to a host interface, with the answers that the file and all wrappers share.
template <class Interface>
class SpaBrObject : public MvSpaBrEntity, public Interface {
 public:
  using Status = Mvad::ErrorStatus;

  bool checkEntity() const override { return MvSpaBrEntity::checkEntity(); }
  Status getBoundBlock(MvGeBoundBlock3d& block) const override { return MvSpaBrEntity::getBoundBlock(block); }
  Status getSurfaceArea(double& area, const double* requestedAccuracy, double* achievedAccuracy) const override {
    return MvSpaBrEntity::getSurfaceArea(area, requestedAccuracy, achievedAccuracy);
  }
  Status getPointContainment(const MvGePoint3d& point, MvBr::PointContainment& containment, MvIBrEntity*& container,
                             MvDb::SubentType& containerType) const override {
    return MvSpaBrEntity::getPointContainment(point, containment, container, containerType);
  }
  Status getLineContainment(const MvGeLinearEnt3d& line, uint32_t numHitsWanted, MvIBrHitArray& hits) const override {
    return MvSpaBrEntity::getLineContainment(line, numHitsWanted, hits);
  }
};

// The host's view of one body. It gives each entity one wrapper, which lives as long as the file does. It does not
// notice changes of the body: whoever makes one calls `forgetBody`.
class MvSpaBrFile : public SpaBrObject<MvIBrFile> {
 public:
  MvSpaBrFile() { file = this; }

  Status setEntity(ENTITY* wrapped, MvSpaBrFile* owner) override;
  // Leaves the file and its wrappers without entities, so that what the host still holds reaches nothing stale.
  void forgetBody();

  MvIBrFile* getBrep() const override { return file; }
  Status getSubentId(MvDb::SubentType& type, int& index) const override;
  Status getMassProps(MvMassProperties& properties, const double* density, const double* requestedAccuracy,
                      double* achievedAccuracy) const override {
    return MvSpaBrEntity::getMassProps(properties, density, requestedAccuracy, achievedAccuracy);
  }
  Status getVolume(double& volume) const override { return MvSpaBrEntity::getVolume(volume); }
  Status getPerimeterLength(double& length) const override { return MvSpaBrEntity::getPerimeterLength(length); }

  void getNextComplex(MvIBrComplex* start, MvIBrComplex*& current) override;
  void getNextEdge(MvIBrEdge* start, MvIBrEdge*& current) override;
  void getNextFace(MvIBrFace* start, MvIBrFace*& current) override;
  void getNextShell(MvIBrShell* start, MvIBrShell*& current) override;
  void getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) override;
  void getNextBrep(MvIBrBrep* start, MvIBrBrep*& current) override;
  MvIBrEntity* getEntityAtSubentId(MvDb::SubentType type, int index) override;

  // Null for null. The caller gets no reference.
  MvIBrBrep* getWrapper(BODY* body);
  MvIBrComplex* getWrapper(LUMP* lump);
  MvIBrShell* getWrapper(SHELL* shell);
  MvIBrFace* getWrapper(FACE* face);
  MvIBrLoop* getWrapper(LOOP* loop);
  MvIBrCoedge* getWrapper(COEDGE* coedge);
  MvIBrEdge* getWrapper(EDGE* edge);
  MvIBrVertex* getWrapper(VERTEX* vertex);
  // Null for an entity that has not been reached yet.
  MvSpaBrEntity* findWrapper(const ENTITY* key) const;

  // The id of a face, an edge or a vertex.
  Status subentIdOf(const ENTITY* subentity, MvDb::SubentType& type, int& index) const;

  // One step round the owner's entities of a class. A key that is not among them leads to the first.
  template <class Entity, class Interface>
  void getNextInOwner(ENTITY* owner, Interface* start, Interface*& current) {
    const ENTITY_LIST& list = listOf(owner, Entity::kType);
    if (list.empty()) return;
    int cursor = list.lookup(entityBehind<Entity>(current ? current : start));
    ENTITY* next = list.next_from(cursor);
    current = getWrapper(static_cast<Entity*>(next ? next : list.first()));
  }

 private:
  template <class Wrapper>
  Wrapper* wrap(ENTITY* wrapped);
  const ENTITY_LIST& listOf(ENTITY* owner, int type);

  kernel::FlatTable<MvSpaBrEntity*> wrappers;
  std::vector<MvSmartPtr<MvSpaBrEntity>> ownedWrappers;
  std::map<int, kernel::FlatTable<ENTITY_LIST*>> listsByType;  // by owner
  std::deque<ENTITY_LIST> lists;
  SubentIndex subentIndex;
};
