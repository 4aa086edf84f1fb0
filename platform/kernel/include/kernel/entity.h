#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "kernel/flat_table.h"
#include "kernel/outcome.h"

class ATTRIB;

// What `identity(1)` answers. The topological types are bits, so that a listing can ask for several.
enum entity_type : int {
  ENTITY_TYPE = 0,
  APOINT_TYPE = 0x1,
  VERTEX_TYPE = 0x2,
  CURVE_TYPE = 0x100,
  PCURVE_TYPE = 0x200,
  EDGE_TYPE = 0x400,
  COEDGE_TYPE = 0x1000,
  WIRE_TYPE = 0x2000,
  LOOP_TYPE = 0x4000,
  SURFACE_TYPE = 0x400000,
  FACE_TYPE = 0x800000,
  SHELL_TYPE = 0x2000000,
  LUMP_TYPE = 0x4000000,
  TRANSFORM_TYPE = 0x8000000,
  BODY_TYPE = 0x10000000,
  ATTRIB_TYPE = 0x20000000,
};

// A node of the model. Entities are made with `new`; one that has no owner is deleted, with all that it owns,
// by `api_del_entity`.
class ENTITY {
 public:
  ENTITY() = default;
  ENTITY(const ENTITY&) = delete;
  ENTITY& operator=(const ENTITY&) = delete;
  virtual ~ENTITY();

  // A new entity with this one's own data but none of its links or attributes; null if it cannot be copied.
  virtual ENTITY* make_copy() const { return nullptr; }

  // The entity's own type for level 0, its ancestor at that depth for a positive level (-1 beyond its own), and
  // the ancestor that many steps up for a negative one.
  virtual int identity(int level = 0) const { return level > 0 ? -1 : ENTITY_TYPE; }
  virtual const char* type_name() const { return "entity"; }
  virtual void debug_ent(FILE* file) const;
  virtual ENTITY* owner() const { return nullptr; }

  ATTRIB* attrib() const { return attrib_; }

 private:
  friend class ATTRIB;
  ATTRIB* attrib_ = nullptr;
};

// The entity as a BODY, FACE, SURFACE..., or null when it is null or something else.
template <class T>
T* entity_cast(ENTITY* entity) {
  return entity && entity->identity(1) == T::kType ? static_cast<T*>(entity) : nullptr;
}

template <class T>
const T* entity_cast(const ENTITY* entity) {
  return entity_cast<T>(const_cast<ENTITY*>(entity));
}

// Entities in the order in which they were added, each once. It owns none of them.
class ENTITY_LIST {
 public:
  ENTITY_LIST() = default;
  ENTITY_LIST(std::initializer_list<ENTITY*> entities);

  // The entity's position, new or old; -1 for null, which is not added.
  int add(ENTITY* entity);
  void add(const ENTITY_LIST& other);
  void clear();

  // The entity's position, or -1. Takes constant time.
  int lookup(const ENTITY* entity) const;
  int count() const { return static_cast<int>(entities_.size()); }
  bool empty() const { return entities_.empty(); }

  // Null outside the list.
  ENTITY* operator[](int index) const { return index >= 0 && index < count() ? entities_[index] : nullptr; }
  ENTITY* first() const { return (*this)[0]; }
  // Steps `index` on and answers the entity there.
  ENTITY* next_from(int& index) const { return (*this)[++index]; }

  auto begin() const { return entities_.begin(); }
  auto end() const { return entities_.end(); }

  // The entries that are a T.
  template <class T>
  std::vector<T*> array() const {
    std::vector<T*> found;
    for (ENTITY* entity : entities_) {
      if (T* typed = entity_cast<T>(entity)) found.push_back(typed);
    }
    return found;
  }

 private:
  std::vector<ENTITY*> entities_;
  kernel::FlatTable<int> positions_;  // by address; empty while the list is short enough to scan
};

// Deletes an attribute, or an entity that has no owner with all that it owns. Any other entity is refused.
outcome api_del_entity(ENTITY* entity);
// As `api_del_entity`. Entries that belong to other entries go with them.
outcome api_del_entity_list(const ENTITY_LIST& entities);

// The last of the chain of owners: the entity itself when it has none.
outcome api_get_owner(ENTITY* entity, ENTITY*& owner);
