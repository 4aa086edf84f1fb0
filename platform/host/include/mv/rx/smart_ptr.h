#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

// A counted reference to an MvRxObject. Making one from a plain pointer adds a reference; adopt() does not.
template <class T>
class MvSmartPtr {
 public:
  MvSmartPtr() = default;
  MvSmartPtr(std::nullptr_t) {}
  MvSmartPtr(T* object) : object_(object) {
    if (object_) object_->addRef();
  }
  MvSmartPtr(const MvSmartPtr& other) : MvSmartPtr(other.object_) {}
  MvSmartPtr(MvSmartPtr&& other) noexcept : object_(other.detach()) {}
  template <class Derived>
  requires std::convertible_to<Derived*, T*> MvSmartPtr(MvSmartPtr<Derived> other) : object_(other.detach()) {}
  ~MvSmartPtr() {
    if (object_) object_->release();
  }

  MvSmartPtr& operator=(MvSmartPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over a reference that the caller holds.
  static MvSmartPtr adopt(T* object) {
    MvSmartPtr pointer;
    pointer.object_ = object;
    return pointer;
  }

  // Hands the reference to the caller.
  [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }
  void reset() { *this = nullptr; }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  friend bool operator==(const MvSmartPtr& a, const MvSmartPtr& b) { return a.object_ == b.object_; }

 private:
  T* object_ = nullptr;
};
