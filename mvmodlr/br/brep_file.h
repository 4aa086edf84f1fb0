#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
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
    OwnedList& list = listOf<Entity>(owner);
    if (list.wrappers.empty()) return;
    const int at = list.template positionOf<Entity>(current ? current : start);
    list.last = at + 1 < std::ssize(list.wrappers) ? at + 1 : 0;
    current = static_cast<Interface*>(list.wrappers[list.last]);
  }

 private:
  // The wrappers of an owner's entities of one class, in the kernel's order. A walk asks for the one after the one
  // that it was given last, so the list remembers that: such a step reads neither the key nor its entity.
  struct OwnedList {
    // Where the key is, or -1.
    template <class Entity>
    int positionOf(const MvIBrEntity* key) const {
      if (!key) return -1;
      if (last >= 0 && wrappers[last] == key) return last;
      const Entity* entity = entityBehind<Entity>(key);
      if (!entity) return -1;
      if (entities) return entities->lookup(entity);
      const auto found = std::ranges::find(wrappers, entity, entityBehind<Entity>);
      return found == wrappers.end() ? -1 : static_cast<int>(found - wrappers.begin());
    }

    std::vector<MvIBrEntity*> wrappers;
    std::unique_ptr<const ENTITY_LIST> entities;  // only for a list too long to search
    int last = -1;                                // where the last step ended
  };

  template <class Wrapper>
  Wrapper* wrap(ENTITY* wrapped);
  template <class Entity>
  OwnedList& listOf(ENTITY* owner);
  ENTITY_LIST entitiesOf(ENTITY* owner, int type) const;

  static constexpr int kLongestSearched = 8;

  kernel::FlatTable<MvSpaBrEntity*> wrappers;
  std::vector<MvSmartPtr<MvSpaBrEntity>> ownedWrappers;
  std::map<int, kernel::FlatTable<OwnedList*>> listsByType;  // by owner
  std::deque<OwnedList> lists;
  SubentIndex subentIndex;
};

template <class Entity>
MvSpaBrFile::OwnedList& MvSpaBrFile::listOf(ENTITY* owner) {
  kernel::FlatTable<OwnedList*>& byOwner = listsByType[Entity::kType];
  if (OwnedList* const* known = byOwner.find(kernel::addressKey(owner))) return **known;
  OwnedList& list = lists.emplace_back();
  byOwner.add(kernel::addressKey(owner), &list);
  ENTITY_LIST entities = entitiesOf(owner, Entity::kType);
  list.wrappers.reserve(entities.count());
  for (ENTITY* entity : entities) list.wrappers.push_back(getWrapper(static_cast<Entity*>(entity)));
  if (entities.count() > kLongestSearched) list.entities = std::make_unique<const ENTITY_LIST>(std::move(entities));
  return list;
}
