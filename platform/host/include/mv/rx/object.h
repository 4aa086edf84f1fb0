#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "mv/rx/error.h"
#include "mv/rx/smart_ptr.h"

class MvRxClass;
class MvRxModule;
class MvRxObject;

using MvRxObjectPtr = MvSmartPtr<MvRxObject>;

// The root of every object that has a runtime class. It starts with one reference, its maker's, and the release of
// the last one deletes it.
class MvRxObject {
 public:
  enum class Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };

  static MvRxClass* desc();

  virtual ~MvRxObject() = default;
  virtual MvRxClass* isA() const;
  // A new object of the same runtime class, filled by copyFrom.
  virtual MvRxObjectPtr clone() const;
  // Throws eNotApplicable unless the class can be copied.
  virtual void copyFrom(const MvRxObject* source);
  virtual bool isEqualTo(const MvRxObject* other) const;
  virtual Ordering comparedTo(const MvRxObject* other) const;
  virtual MvRxObjectPtr subQueryX(const MvRxClass* wanted) const;

  bool isKindOf(const MvRxClass* ancestor) const;
  // This object, or one that stands in for it, as the wanted class; null when there is none.
  MvRxObjectPtr queryX(const MvRxClass* wanted) const { return subQueryX(wanted); }

  void addRef() const { ++references_; }
  void release() const;
  int32_t numRefs() const { return references_; }

 protected:
  MvRxObject() = default;
  // A copy has references of its own.
  MvRxObject(const MvRxObject&) {}
  MvRxObject& operator=(const MvRxObject&) { return *this; }

 private:
  mutable std::atomic<int32_t> references_ = 1;
};

// Both accept null.
void mvrxAddRef(const MvRxObject* object);
void mvrxRelease(const MvRxObject* object);

// Makes counted instances of T, whose constructors may be protected.
template <class T>
class MvRxObjectImpl final : public T {
 public:
  template <class... Arguments>
  static MvSmartPtr<T> createObject(Arguments&&... arguments) {
    return MvSmartPtr<T>::adopt(new MvRxObjectImpl(std::in_place, std::forward<Arguments>(arguments)...));
  }

 private:
  template <class... Arguments>
  explicit MvRxObjectImpl(std::in_place_t, Arguments&&... arguments) : T(std::forward<Arguments>(arguments)...) {}
};

// Describes a class at run time. The registry owns it.
class MvRxClass final : public MvRxObject {
 public:
  using Constructor = MvRxObjectPtr (*)();

  MvRxClass(std::string name, MvRxClass* parent, Constructor constructor)
      : name_(std::move(name)), parent_(parent), constructor_(constructor) {}

  const std::string& name() const { return name_; }
  MvRxClass* myParent() const { return parent_; }
  // The module that owns the class; null for the host's own.
  MvRxModule* module() const { return module_; }
  // True for the class itself, too.
  bool isDerivedFrom(const MvRxClass* ancestor) const;
  // Throws eNotApplicable when the class is abstract or has been deleted.
  MvRxObjectPtr create() const;

 private:
  friend class MvRxModule;
  friend void deleteMvRxClass(MvRxClass* rxClass);

  std::string name_;
  MvRxClass* parent_;
  Constructor constructor_;
  MvRxModule* module_ = nullptr;
};

// Registers a class, in place of any other of that name. The constructor of an abstract class is null.
MvRxClass* newMvRxClass(const std::string& name, const std::string& parentName, MvRxClass::Constructor constructor);
void deleteMvRxClass(MvRxClass* rxClass);
MvRxClass* mvrxFindMvRxClass(const std::string& name);

// The object as a T; null when it is null or no T.
template <class T>
MvSmartPtr<T> mvrxCast(const MvRxObject* object) {
  if (!object) return nullptr;
  return MvSmartPtr<T>::adopt(static_cast<T*>(object->queryX(T::desc()).detach()));
}

// As mvrxCast, but an object that is no T throws MvError_NotThatKindOfClass.
template <class T>
MvSmartPtr<T> mvrxCheckedCast(const MvRxObject* object) {
  MvSmartPtr<T> result = mvrxCast<T>(object);
  if (object && !result) throw MvError_NotThatKindOfClass();
  return result;
}

// The create function of T's runtime class; null when T is abstract or needs arguments.
template <class T>
MvRxClass::Constructor mvrxConstructorOf() {
  struct Probe : T {};
  if constexpr (std::is_default_constructible_v<Probe>) {
    return []() -> MvRxObjectPtr { return MvRxObjectImpl<T>::createObject(); };
  } else {
    return nullptr;
  }
}

// Goes into the public part of a class, which must not be final. MVRX_DEFINE_MEMBERS goes into its source file.
#define MVRX_DECLARE_MEMBERS(Class)                                                           \
  static MvRxClass* desc();                                                                   \
  MvRxClass* isA() const override;                                                            \
  static MvSmartPtr<Class> cast(const MvRxObject* object) { return mvrxCast<Class>(object); } \
  template <class Other>                                                                      \
  static MvSmartPtr<Class> cast(const MvSmartPtr<Other>& object) {                            \
    return mvrxCast<Class>(object.get());                                                     \
  }                                                                                           \
  template <class Self = Class, class... Arguments> /* NOLINT(bugprone-macro-parentheses) */  \
  static MvSmartPtr<Class> createObject(Arguments&&... arguments) {                           \
    return MvRxObjectImpl<Self>::createObject(std::forward<Arguments>(arguments)...);         \
  }                                                                                           \
  static_assert(true)

// Defines a class that is registered from the start of the process to its end. Modules, which come and go, register
// theirs with newMvRxClass.
#define MVRX_DEFINE_MEMBERS(Class, Parent)                                                                     \
  MvRxClass* Class::desc() {                                                                                   \
    static MvRxClass* const rxClass = mvrxDefineHostClass(#Class, Parent::desc(), mvrxConstructorOf<Class>()); \
    return rxClass;                                                                                            \
  }                                                                                                            \
  MvRxClass* Class::isA() const { return desc(); }                                                             \
  [[maybe_unused]] static const MvRxClass* const kRegistered##Class = Class::desc()

MvRxClass* mvrxDefineHostClass(const char* name, MvRxClass* parent, MvRxClass::Constructor constructor);
