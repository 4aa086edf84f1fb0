#pragma once

#include <functional>

#include "br/brep_file.h"

// Shows one kernel entity of a file's body through a host interface. Only the file makes wrappers.
template <class Entity, class Interface>
class SpaBrWrapper : public SpaBrObject<Interface> {
 public:
  using Status = Mvad::ErrorStatus;

  MvIBrFile* getBrep() const override { return this->file; }

  Status getSubentId(MvDb::SubentType& type, int& index) const override {
    if (!(Entity::kType & (FACE_TYPE | EDGE_TYPE | VERTEX_TYPE))) return Interface::getSubentId(type, index);
    return this->file ? this->file->subentIdOf(this->entity, type, index) : Mvad::eUninitialisedObject;
  }

  Status getSurfaceArea(double& area, const double* requestedAccuracy, double* achievedAccuracy) const override {
    if (!(Entity::kType & (BODY_TYPE | LUMP_TYPE | SHELL_TYPE | FACE_TYPE))) return Mvad::eNotApplicable;
    return SpaBrObject<Interface>::getSurfaceArea(area, requestedAccuracy, achievedAccuracy);
  }

 protected:
  template <class From, class To>
  using Link = To* (From::*)() const;

  // Null while none is bound.
  Entity* wrapped() const { return entity_cast<Entity>(this->entity); }

  // The wrapper of what a link of the entity leads to; null when that is nothing.
  template <class To>
  auto follow(Link<Entity, To> link) const {
    return wrapped() ? this->file->getWrapper(std::invoke(link, wrapped())) : nullptr;
  }

  // One step round the kernel's own chain of the entity's children. A null start always begins anew.
  template <class Child, class ChildInterface>
  void stepAlongChain(Link<Entity, Child> first, Link<Child, Child> next, ChildInterface* start,
                      ChildInterface*& current) const {
    const auto* key = dynamic_cast<const SpaBrWrapper<Child, ChildInterface>*>(start && current ? current : start);
    ChildInterface* sibling = key ? key->follow(next) : nullptr;
    if (!sibling) sibling = follow(first);
    if (sibling || start) current = sibling;
  }

  template <class Other, class OtherInterface>
  void stepInList(OtherInterface* start, OtherInterface*& current) const {
    if (wrapped()) this->file->template getNextInOwner<Other>(wrapped(), start, current);
  }

  template <class, class>
  friend class SpaBrWrapper;
};
