/*
 * Collects what has to be saved with the given entities and fixes the order of the records. The
 * tops come first; then each top adds its attributes, topology, geometry and the foreign entities
 * it needs. `tops_` runs parallel to `entities_` and tells for each entity which top brought it
 * in. That lets `findLabelled` choose when several entities have the same label.
 */
#include "storage/save_list.h"

#include "kernel/copy.h"
#include "runtime/errors.h"

namespace kernel {
namespace {

ENTITY* geometryOf(TOPOLOGY* entity) {
  switch (entity->identity(1)) {
    case BODY_TYPE: return static_cast<BODY*>(entity)->transform();
    case FACE_TYPE: return static_cast<FACE*>(entity)->geometry();
    case EDGE_TYPE: return static_cast<EDGE*>(entity)->geometry();
    case VERTEX_TYPE: return static_cast<VERTEX*>(entity)->geometry();
    case COEDGE_TYPE: {
      PCURVE* geometry = static_cast<COEDGE*>(entity)->geometry();
      // A parameter curve without a spline is left out, and the record of its coedge then gets a
      // null pointer.
      return geometry && geometry->equation().cur() ? geometry : nullptr;
    }
    default: return nullptr;
  }
}

const ForeignEntities* foreignEntitiesOf(const ENTITY* top) {
  for (const ATTRIB* attrib = top->attrib(); attrib; attrib = attrib->next()) {
    if (const auto* holder = dynamic_cast<const ForeignEntitiesAttrib*>(attrib)) return &holder->value;
  }
  return nullptr;
}

}  // namespace

const ATTRIB* firstStored(const ATTRIB* attrib, ATTRIB* (ATTRIB::*step)() const) {
  while (attrib && storedId(*attrib).empty()) attrib = (attrib->*step)();
  return attrib;
}

SaveList::SaveList(const ENTITY_LIST& entities) {
  for (ENTITY* entity : entities) {
    requireAlive(entity);
    constexpr int kDependentTypes = COEDGE_TYPE | PCURVE_TYPE | TRANSFORM_TYPE | ATTRIB_TYPE;
    const int type = entity->identity(1);
    // Types are single bits, tested against a mask. A negative type would match it by its sign
    // bits, so it is let through first.
    require(type < 0 || !(type & kDependentTypes), STORAGE_UNSUPPORTED, "the entity cannot be saved on its own");
    // An entity inside a larger model is saved as a copy, so its record does not link to an owner
    // outside the list.
    if (entity->owner()) {
      ENTITY* copy = nullptr;
      check_outcome(api_down_copy_entity(entity, copy));
      entity = copies_.emplace_back(copy).get();
    }
    tops_.push_back(entities_.add(entity));
  }
  // Must be taken before `addAllOf` appends what the tops own.
  topCount_ = entities_.count();
  for (int top = 0; top < topCount_; ++top) addAllOf(top);
}

void SaveList::addAllOf(int top) {
  const int firstOwned = entities_.count();
  addAttributes(entities_[top], top);
  for (TOPOLOGY* owned : topologyOf(entities_[top])) {
    add(owned, top);
    add(geometryOf(owned), top);
  }
  addForeignEntities(top, firstOwned);
}

void SaveList::add(ENTITY* entity, int top) {
  // A new entity gets the index that is the size of `tops_`; a lower one means it is known and
  // keeps its first top.
  if (entities_.add(entity) < std::ssize(tops_)) return;
  tops_.push_back(top);
  addAttributes(entity, top);
}

void SaveList::addAttributes(const ENTITY* owner, int top) {
  for (ATTRIB* attrib = owner->attrib(); attrib; attrib = attrib->next()) {
    if (const auto* label = dynamic_cast<const LabelAttrib*>(attrib)) labelled_.emplace(label->value, owner);
    // Goes back through `add`, so attributes of attributes are found as well.
    if (!storedId(*attrib).empty()) add(attrib, top);
  }
}

// Those that foreign data points to, directly or through others, and those that never had anything pointing to them.
void SaveList::addForeignEntities(int top, int firstOwned) {
  const ForeignEntities* foreign = foreignEntitiesOf(entities_[top]);
  if (!foreign) return;
  const auto addLabelled = [&](Label label) {
    if (const auto found = foreign->byLabel->find(label); found != foreign->byLabel->end())
      add(found->second.get(), top);
  };
  const auto addTargetsOf = [&](const ENTITY* entity) {
    const ForeignRecord* record = foreignRecordOf(*entity);
    if (!record) return;
    for (const TaggedData& item : record->items) {
      if (item.type == TaggedData::pointer_type) addLabelled(item.integer());
    }
  };
  for (const Label label : foreign->loose) addLabelled(label);
  addTargetsOf(entities_[top]);
  // The count is read afresh on each pass, so entities added here are searched for targets too.
  for (int index = firstOwned; index < entities_.count(); ++index) addTargetsOf(entities_[index]);
}

const ENTITY* SaveList::findLabelled(Label label, const ENTITY* holder) const {
  const auto topOf = [&](const ENTITY* entity) { return tops_[static_cast<size_t>(entities_.lookup(entity))]; };
  const auto [first, last] = labelled_.equal_range(label);
  for (auto candidate = first; candidate != last; ++candidate) {
    // Copies may carry equal labels, so the one under the holder's own top wins. Failing that, the
    // first found is taken.
    if (topOf(candidate->second) == topOf(holder)) return candidate->second;
  }
  return first == last ? nullptr : first->second;
}

}  // namespace kernel
