#pragma once

// Records of classes that nobody has registered. They are kept as they came and saved again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/attrib.h"
#include "kernel/tagged_data.h"

namespace kernel {

// Stands for the target of a pointer in foreign data, which can then neither dangle nor miss a copy of its target.
using Label = int64_t;

// The first of `count` consecutive labels that no other data has.
Label reserveLabels(size_t count);

struct ForeignRecord {
  std::string id;
  std::vector<TaggedData> items;  // after the links that every record has; a pointer holds a label
  bool fromText = false;          // its literal items are runs of values whose types are not known

  std::vector<TaggedData> typedValues() const;
};

// An entity or attribute that carries one value along.
template <class Base, class Value>
class Carrier final : public Base {
 public:
  explicit Carrier(Value carried) : value(std::move(carried)) {}

  ENTITY* make_copy() const override { return new Carrier(value); }

  Value value;
};

using ForeignEntity = Carrier<ENTITY, ForeignRecord>;
using ForeignAttrib = Carrier<ATTRIB, ForeignRecord>;

// Marks an entity that foreign data points to. It is not saved.
using LabelAttrib = Carrier<ATTRIB, Label>;

// A file's foreign entities below the top level, which its top-level entities and their copies share.
struct ForeignEntities {
  std::shared_ptr<const std::unordered_map<Label, std::unique_ptr<ENTITY>>> byLabel;
  std::vector<Label> loose;  // nothing points to these; they are saved with the file's first top-level entity
};
using ForeignEntitiesAttrib = Carrier<ATTRIB, ForeignEntities>;

// Null for an entity of a known class.
const ForeignRecord* foreignRecordOf(const ENTITY& entity);

inline constexpr std::string_view kNoMergeId = "no_merge_attribute-attrib";

// The id of the attribute's record; empty for one that is not saved.
std::string_view storedId(const ATTRIB& attrib);

}  // namespace kernel
