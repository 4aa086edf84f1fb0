#include "mv/rx/object.h"

MvRxClass* MvRxObject::desc() {
  static MvRxClass* const rxClass = mvrxDefineHostClass("MvRxObject", nullptr, nullptr);
  return rxClass;
}

MvRxClass* MvRxObject::isA() const { return desc(); }

MvRxObjectPtr MvRxObject::clone() const {
  MvRxObjectPtr copy = isA()->create();
  copy->copyFrom(this);
  return copy;
}

void MvRxObject::copyFrom(const MvRxObject*) { throw MvError(Mvad::eNotApplicable); }

bool MvRxObject::isEqualTo(const MvRxObject* other) const { return comparedTo(other) == Ordering::kEqual; }

MvRxObject::Ordering MvRxObject::comparedTo(const MvRxObject* other) const {
  return other == this ? Ordering::kEqual : Ordering::kNotOrderable;
}

MvRxObjectPtr MvRxObject::subQueryX(const MvRxClass* wanted) const {
  return isKindOf(wanted) ? const_cast<MvRxObject*>(this) : nullptr;
}

bool MvRxObject::isKindOf(const MvRxClass* ancestor) const {
  const MvRxClass* own = isA();
  return own && own->isDerivedFrom(ancestor);
}

void MvRxObject::release() const {
  if (--references_ == 0) delete this;
}

void mvrxAddRef(const MvRxObject* object) {
  if (object) object->addRef();
}

void mvrxRelease(const MvRxObject* object) {
  if (object) object->release();
}

bool MvRxClass::isDerivedFrom(const MvRxClass* ancestor) const {
  return this == ancestor || (parent_ && parent_->isDerivedFrom(ancestor));
}

MvRxObjectPtr MvRxClass::create() const {
  if (!constructor_) throw MvError(Mvad::eNotApplicable);
  return constructor_();
}
