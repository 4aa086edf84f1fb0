#pragma once

#include <unordered_map>
#include <vector>

#include "kernel/entity.h"
#include "storage/foreign.h"
#include "topology/graph.h"

namespace kernel {

// What is saved with some entities, in the order of the records: those entities first, then all that they own.
class SaveList {
 public:
  // An entity that has an owner is saved as a copy that stands alone.
  explicit SaveList(const ENTITY_LIST& entities);

  const ENTITY_LIST& entities() const { return entities_; }
  int topCount() const { return topCount_; }

  // The entity with that label; of several copies, the one that is saved with `holder`. Null when none is saved.
  const ENTITY* findLabelled(Label label, const ENTITY* holder) const;

 private:
  void addAllOf(int top);
  void add(ENTITY* entity, int top);
  void addAttributes(const ENTITY* owner, int top);
  void addForeignEntities(int top, int firstOwned);

  std::vector<Held<ENTITY>> copies_;
  ENTITY_LIST entities_;
  std::vector<int> tops_;  // for each entity, the top-level one that it is saved with
  int topCount_ = 0;
  std::unordered_multimap<Label, const ENTITY*> labelled_;
};

// The first attribute that is saved, going from this one along the chain in the given direction.
const ATTRIB* firstStored(const ATTRIB* attrib, ATTRIB* (ATTRIB::*step)() const = &ATTRIB::next);

}  // namespace kernel
