/*
 * Ends an entity's attributes with it, and keeps lists of distinct entities in order of arrival. A
 * list of up to 16 is searched directly; the seventeenth entry builds an index of positions, which
 * lookup() uses until the list is cleared.
 */
#include "kernel/entity.h"

#include <algorithm>

#include "kernel/attrib.h"

// Each attribute has to leave the chain as it dies, or this loop would not end.
ENTITY::~ENTITY() {
  while (attrib_) delete attrib_;
}

void ENTITY::debug_ent(FILE* file) const {
  std::fprintf(file, "%s %p, owner %p\n", type_name(), static_cast<const void*>(this), static_cast<void*>(owner()));
}

namespace {
constexpr int kLongestScan = 16;
}

ENTITY_LIST::ENTITY_LIST(std::initializer_list<ENTITY*> entities) {
  for (ENTITY* entity : entities) add(entity);
}

int ENTITY_LIST::add(ENTITY* entity) {
  if (!entity) return -1;
  if (const int known = lookup(entity); known >= 0) return known;
  entities_.push_back(entity);
  if (count() > kLongestScan) {
    // The first pass enters all 17 entities, later ones just the newest.
    for (int i = static_cast<int>(positions_.size()); i < count(); ++i)
      positions_.add(kernel::addressKey(entities_[i]), i);
  }
  return count() - 1;
}

void ENTITY_LIST::add(const ENTITY_LIST& other) {
  for (ENTITY* entity : other) add(entity);
}

void ENTITY_LIST::clear() {
  entities_.clear();
  positions_.clear();
}

int ENTITY_LIST::lookup(const ENTITY* entity) const {
  if (positions_.empty()) {
    const auto found = std::ranges::find(entities_, entity);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  const int* found = positions_.find(kernel::addressKey(entity));
  return found ? *found : -1;
}
