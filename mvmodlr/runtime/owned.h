#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "kernel/entity.h"

// Owns a kernel entity that has no owner in the model, and deletes it with all that hangs on it.
template <class T>
class Owned {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}
  explicit Owned(T* entity) : entity_(entity) {}
  Owned(Owned&& other) noexcept : entity_(other.release()) {}
  template <class Derived>
  requires std::convertible_to<Derived*, T*> Owned(Owned<Derived>&& other) : entity_(other.release()) {}
  ~Owned() { reset(); }

  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }

  T* get() const { return entity_; }
  T* operator->() const { return entity_; }
  T& operator*() const { return *entity_; }
  explicit operator bool() const { return entity_ != nullptr; }

  // Gives the entity up without deleting it, to the caller or to a kernel call that has consumed it.
  T* release() { return std::exchange(entity_, nullptr); }
  void reset(T* entity = nullptr) {
    if (T* old = std::exchange(entity_, entity)) api_del_entity(old);
  }

  // For a kernel call that makes an entity: api_make_sphere(radius, body.out()). What was held is deleted first.
  T*& out() {
    reset();
    return entity_;
  }
  // For a kernel call that takes the entity and may replace it, or consume it and leave null.
  T*& inOut() { return entity_; }

 private:
  T* entity_ = nullptr;
};

// An entity list that deletes its entries. clear() and release() give them up undeleted.
class OwnedEntityList : public ENTITY_LIST {
 public:
  OwnedEntityList() = default;
  explicit OwnedEntityList(ENTITY_LIST entities) : ENTITY_LIST(std::move(entities)) {}
  OwnedEntityList(OwnedEntityList&& other) noexcept : ENTITY_LIST(other.release()) {}
  ~OwnedEntityList() { reset(); }

  OwnedEntityList& operator=(OwnedEntityList&& other) noexcept {
    reset(other.release());
    return *this;
  }

  ENTITY_LIST release() { return std::exchange(list(), {}); }
  void reset(ENTITY_LIST entities = {}) {
    if (!empty()) api_del_entity_list(*this);
    list() = std::move(entities);
  }

 private:
  ENTITY_LIST& list() { return *this; }
};
