#pragma once

#include <span>
#include <string_view>

#include "kernel/file_interface.h"
#include "kernel/math.h"
#include "storage/spellings.h"

namespace kernel {

// Raises STORAGE_BAD_DATA.
void expect(bool holds, const char* otherwise);

// Takes a record's values in order, the same whether they came from text or from binary data. A value that is missing
// or is not of the kind asked for raises STORAGE_BAD_DATA.
//
// Positions and vectors must have been split into reals, and the start of a subtype must hold how many values follow
// it up to and including its end.
class ValueCursor {
 public:
  explicit ValueCursor(std::span<const TaggedData> values) : values_(values) {}

  size_t remaining() const { return values_.size(); }
  // Tells subtypes apart.
  const TaggedData* place() const { return values_.data(); }
  bool at(TaggedData::Type type, size_t ahead = 0) const { return ahead < remaining() && values_[ahead].type == type; }
  bool atWord(std::string_view word) const { return at(TaggedData::id_type) && values_.front().text() == word; }

  // Passes over one value or one whole subtype.
  void skip();
  // Passes over the integers that later versions put before some pointers.
  void skipCounters();
  bool takeWord(std::string_view word);

  int integer();
  // A count of items that take at least `valuesEach` of the remaining values.
  size_t count(size_t valuesEach);
  double real();
  int pointer();
  bool logical(const Logical& spelling);
  int enumerated(enum_table names);
  // An id or a string.
  std::string_view word();
  SPAvector vector();
  SPAposition position() { return SPAposition() + vector(); }
  SPAinterval interval();
  // What stands between the braces.
  ValueCursor subtype();

 private:
  const TaggedData& take();
  const TaggedData& take(TaggedData::Type type, const char* otherwise);

  std::span<const TaggedData> values_;
};

}  // namespace kernel
