#pragma once

// What the module's attribute classes have in common. A class names its record with a static `kDefinition`.

#include <utility>

#include "kernel/stored_attrib.h"

// A class without fields, under whose name its children's records are filed.
template <class Self, class Parent = STORED_ATTRIB>
class AttribClass : public Parent {
 public:
  explicit AttribClass(ENTITY* owner = nullptr) : Parent(owner) {}

  static int attribTypeNumber() { return Self::kDefinition.type_number(); }

  ENTITY* make_copy() const override { return new Self; }
  const restore_def& definition() const override { return Self::kDefinition; }
};

// A class with fields. Every piece and copy of its owner gets it too, and when the owner gives way to another entity
// it moves there, unless that has one of its own.
template <class Self, class Parent, class Fields>
class DataAttribClass : public AttribClass<Self, Parent> {
 public:
  explicit DataAttribClass(ENTITY* owner = nullptr, Fields fields = {})
      : AttribClass<Self, Parent>(owner), fields_(std::move(fields)) {
    this->set_split_owner_action(SplitCopy);
    this->set_copy_owner_action(CopyCopy);
  }

  ENTITY* make_copy() const override {
    auto* copy = new Self;
    copy->fields_ = fields_;
    return copy;
  }

  void merge_owner(ENTITY* other, bool ownerGoes) override {
    if (ownerGoes && !find_attrib(other, this->attribTypeNumber())) this->move(other);
  }
  void replace_owner(ENTITY* other, bool ownerGoes) override { merge_owner(other, ownerGoes); }

 protected:
  Fields fields_;
};

// Whether the entity is of the attribute class or of one derived from it.
template <class Attrib>
bool isAttrib(const ENTITY* entity) {
  return dynamic_cast<const Attrib*>(entity) != nullptr;
}

// The entity's first attribute of the class.
template <class Attrib>
Attrib* findAttrib(const ENTITY* owner) {
  return static_cast<Attrib*>(find_attrib(owner, Attrib::attribTypeNumber()));
}
