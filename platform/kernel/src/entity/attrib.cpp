/*
 * Keeps an entity's attributes in a linked chain, and settles what becomes of them when the entity
 * is split or copied. The owner points at the first attribute, whose previous_ points at the last,
 * so unhook() and move() must keep that link right. copy_to() hands its duplicate to move(), while
 * find_attrib() walks the chain from the front.
 */
#include "kernel/attrib.h"

#include "runtime/errors.h"
#include "topology/graph.h"

// The first attribute of a chain remembers the last, so that a long chain takes no longer to join.
ATTRIB* ATTRIB::previous() const { return owner_ && owner_->attrib_ != this ? previous_ : nullptr; }

// The backward link is mended first, while owner_->attrib_ still names the old first attribute;
// when the last one leaves, the first must learn of its new last.
void ATTRIB::unhook() {
  if (!owner_) return;
  (next_ ? next_ : owner_->attrib_)->previous_ = previous_;
  (owner_->attrib_ == this ? owner_->attrib_ : previous_->next_) = next_;
  owner_ = nullptr;
  next_ = previous_ = nullptr;
}

void ATTRIB::move(ENTITY* new_owner) {
  unhook();
  owner_ = new_owner;
  if (!owner_) return;
  ATTRIB*& first = owner_->attrib_;
  if (first) {
    previous_ = first->previous_;
    previous_->next_ = this;
  } else {
    first = this;
  }
  // In an empty chain `first` has just become this, so a sole attribute is its own previous_.
  first->previous_ = this;
}

void ATTRIB::copy_to(ENTITY* entity) const {
  auto* copy = static_cast<ATTRIB*>(make_copy());
  if (!copy) return;
  copy->split_action_ = split_action_;
  copy->copy_action_ = copy_action_;
  copy->move(entity);
}

void ATTRIB::split_owner(ENTITY* piece) {
  if (split_action_ == SplitCopy) copy_to(piece);
  if (split_action_ == SplitLose) lose();
}

void ATTRIB::copy_owner(ENTITY* copy) {
  if (copy_action_ == CopyCopy) copy_to(copy);
  if (copy_action_ == CopyLose) lose();
}

namespace {

bool descendsFrom(const ATTRIB& attrib, int type) {
  if (type == -1) return true;
  for (int level = 1; attrib.identity(level) != -1; ++level) {
    if (attrib.identity(level) == type) return true;
  }
  return false;
}

}  // namespace

ATTRIB* find_attrib(const ENTITY* owner, int type, int subtype) {
  for (ATTRIB* attrib = owner ? owner->attrib() : nullptr; attrib; attrib = attrib->next()) {
    if (descendsFrom(*attrib, type) && descendsFrom(*attrib, subtype)) return attrib;
  }
  return nullptr;
}

NO_MERGE_ATTRIB::NO_MERGE_ATTRIB(ENTITY* owner) : ATTRIB(owner) {
  set_split_owner_action(SplitCopy);
  set_copy_owner_action(CopyCopy);
}

// Negative levels count from the most derived class: -1 asks ATTRIB for its level 0.
int NO_MERGE_ATTRIB::identity(int level) const {
  if (level == 0 || level == 2) return kOwnType;
  return ATTRIB::identity(level < 0 ? level + 1 : level);
}

outcome api_set_no_merge_attrib(const ENTITY_LIST& edges) {
  return kernel::apiCall([&] {
    // The edges are checked before the first is marked, so a bad one leaves the others unchanged.
    for (ENTITY* edge : edges) kernel::requireAlive(entity_cast<EDGE>(edge));
    for (ENTITY* edge : edges) {
      if (!find_attrib(edge, NO_MERGE_ATTRIB::kOwnType)) new NO_MERGE_ATTRIB(edge);
    }
  });
}
