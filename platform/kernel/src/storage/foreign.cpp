/*
 * Hands out labels for the targets of foreign pointers, and finds the record that a foreign entity
 * carries and the id under which an attribute is saved.
 */
#include "storage/foreign.h"

#include <atomic>

#include "kernel/stored_attrib.h"
#include "storage/text_values.h"

namespace kernel {

Label reserveLabels(size_t count) {
  static std::atomic<Label> next = 0;
  // The whole block is taken in one atomic step, so threads get separate ranges: with next at 5, a
  // count of 3 yields 5, 6 and 7.
  return next.fetch_add(static_cast<Label>(count));
}

std::vector<TaggedData> ForeignRecord::typedValues() const {
  std::vector<TaggedData> values;
  for (const TaggedData& item : items) {
    if (fromText && item.type == TaggedData::literal_type) {
      appendTypedValues(item.text(), values);
    } else {
      values.push_back(item);
    }
  }
  return values;
}

const ForeignRecord* foreignRecordOf(const ENTITY& entity) {
  if (const auto* attrib = dynamic_cast<const ForeignAttrib*>(&entity)) return &attrib->value;
  // The two carriers derive from different bases and neither is the other, so each needs its own
  // cast.
  const auto* foreign = dynamic_cast<const ForeignEntity*>(&entity);
  return foreign ? &foreign->value : nullptr;
}

std::string_view storedId(const ATTRIB& attrib) {
  if (const auto* stored = dynamic_cast<const STORED_ATTRIB*>(&attrib)) return stored->definition().id();
  if (const ForeignRecord* record = foreignRecordOf(attrib)) return record->id;
  return attrib.identity() == NO_MERGE_ATTRIB::kOwnType ? kNoMergeId : std::string_view();
}

}  // namespace kernel
