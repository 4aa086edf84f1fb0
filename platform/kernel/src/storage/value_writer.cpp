#include "storage/value_writer.h"

#include <algorithm>

#include "runtime/errors.h"
#include "storage/value_cursor.h"

using enum TaggedData::Type;

namespace kernel {

void ValueWriter::id(std::string_view name) {
  for (auto level = static_cast<int>(std::ranges::count(name, '-')) + 1; level > 0; --level) {
    const size_t length = std::min(name.find('-'), name.size());
    file_.write_id(name.substr(0, length), level);
    name.remove_prefix(std::min(length + 1, name.size()));
  }
}

void ValueWriter::real(double value) {
  requireUsable(value);
  file_.write_double(value);
}

void ValueWriter::position(const SPAposition& value) {
  requireUsable(value.x(), value.y(), value.z());
  file_.write_position({value.x(), value.y(), value.z()});
}

void ValueWriter::vector(const SPAvector& value) {
  requireUsable(value.x(), value.y(), value.z());
  file_.write_vector({value.x(), value.y(), value.z()});
}

void ValueWriter::interval(const SPAinterval& range) {
  for (const double end : {range.start_pt(), range.end_pt()}) {
    logical(isUsable(end), kFinite);
    if (isUsable(end)) real(end);
  }
}

// Other readers expect a blank after a brace.
void ValueWriter::blank() {
  if (!file_.binary_target()) file_.write_char(' ');
}

int ValueWriter::beginSubtype(std::string_view name) {
  file_.write_subtype_start();
  blank();
  id(name);
  return subtypeCount_++;
}

void ValueWriter::endSubtype() {
  file_.write_subtype_end();
  blank();
}

void ValueWriter::subtypeReference(int number) {
  file_.write_subtype_start();
  blank();
  id("ref");
  integer(number);
  endSubtype();
}

// Before 7.0 a string has no '@' in front, which only a reader that knows the record can do without: in a record of
// another class a length looks like any number, and the bytes of the string could end the record.
void ValueWriter::countedString(std::string_view text) {
  file_.write_literal_string('@' + std::to_string(text.size()));
  file_.write_literal_string(text);
}

void ValueWriter::foreignValue(const TaggedData& item, bool fromText) {
  if (file_.binary_target()) return file_.write_data(item);
  const bool isCharacter = item.type == byte_type || item.type == char_type;
  if (!fromText && (isCharacter || item.type == literal_type || item.type == id_type || item.type == id_prefix_type)) {
    // Binary data may hold bytes that would end a text record.
    const std::string text = isCharacter ? std::string(1, static_cast<char>(item.integer())) : item.text();
    if (text.find_first_of("#$@{}") != std::string::npos) return countedString(text);
    if (isCharacter || (item.type == literal_type && !text.ends_with(' '))) return file_.write_literal_string(text);
  }
  if (item.type == short_string_type || item.type == medium_string_type || item.type == long_string_type)
    return countedString(item.text());
  file_.write_data(item);
  if (item.type == subtype_start_type || item.type == subtype_end_type) blank();
}

void ValueWriter::foreignValues(const ForeignRecord& record) {
  const std::vector<TaggedData> typed = record.typedValues();
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i].type == subtype_start_type && !ValueCursor(std::span(typed).subspan(i + 1)).atWord("ref")) {
      ++subtypeCount_;
    }
  }
  for (const TaggedData& item : file_.binary_target() ? typed : record.items) foreignValue(item, record.fromText);
}

}  // namespace kernel
