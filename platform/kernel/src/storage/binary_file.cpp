/*
 * Writes and reads values as a tag followed by their bytes as they lie in memory, after a header
 * that has no tags. Tagged writing goes through write_tagged or write_counted. Reading goes
 * through read_item, where the tag decides how many bytes follow, and the typed readers then check
 * that the tag is one they accept. What write_tagged stores for a tag and what read_item takes for
 * it must therefore stay equal in width. Bad data ends in fail, which does not return.
 */
#include "kernel/binary_file.h"

#include <bit>
#include <cstring>
#include <utility>

#include "storage/versions.h"

using enum TaggedData::Type;

namespace {

static_assert(std::endian::native == std::endian::little, "values are stored as they lie in memory");

// Both signatures have 15 characters, so read_header can take a fixed number of bytes before it
// knows which one it has.
constexpr std::string_view kFirstSignature = "ACIS BinaryFile";
constexpr std::string_view kSecondSignature = "ASM BinaryFile4";

// Lays the values end to end in argument order, without padding: a char and an int32_t take 5
// bytes, where a struct would usually take 8. The static type of each argument sets its width in
// the file, which is why callers cast first.
template <class... Values>
auto packed(Values... values) {
  std::array<char, (sizeof values + ...)> bytes;
  char* next = bytes.data();
  ((std::memcpy(next, &values, sizeof values), next += sizeof values), ...);
  return bytes;
}

}  // namespace

bool BinaryFile::has_signature(std::string_view data) {
  return data.starts_with(kFirstSignature) || data.starts_with(kSecondSignature);
}

// Writing

template <class... Values>
void BinaryFile::write_tagged(TaggedData::Type type, Values... values) {
  const auto bytes = packed(type, values...);
  write({bytes.data(), bytes.size()});
}

// Length is the width of the count in the file and has to match what read_item reads for the same
// tag. The check comes before anything is written, so a text of 256 characters under uint8_t fails
// rather than being stored with a count of 0.
template <class Length>
void BinaryFile::write_counted(TaggedData::Type type, std::string_view text) {
  if (!std::in_range<Length>(text.size())) fail("a text is too long to be stored");
  write_tagged(type, static_cast<Length>(text.size()));
  write(text);
}

// The tag is itself the value, so no bytes follow it and the two texts go unused.
void BinaryFile::write_logical(bool value, std::string_view, std::string_view) {
  write_tagged(value ? true_type : false_type);
}

void BinaryFile::write_enum(int value, enum_table) { write_tagged(enum_type, int32_t{value}); }
void BinaryFile::write_char(char value) { write_tagged(char_type, value); }
void BinaryFile::write_short(int16_t value) { write_tagged(short_type, value); }
void BinaryFile::write_long(int32_t value) { write_tagged(long_type, value); }
void BinaryFile::write_float(float value) { write_tagged(float_type, value); }
void BinaryFile::write_double(double value) { write_tagged(double_type, value); }
void BinaryFile::write_literal_string(std::string_view text) { write_counted<int32_t>(literal_type, text); }
void BinaryFile::write_position(const TaggedData::Triple& position) { write_tagged(position_type, position); }
void BinaryFile::write_vector(const TaggedData::Triple& vector) { write_tagged(vector_type, vector); }
void BinaryFile::write_pointer(int32_t index) { write_tagged(pointer_type, index); }
void BinaryFile::write_subtype_start() { write_tagged(subtype_start_type); }
void BinaryFile::write_subtype_end() { write_tagged(subtype_end_type); }
void BinaryFile::write_terminator() { write_tagged(terminator_type); }

// The length picks the tag: up to 255 characters are short, up to 32767 medium, and anything
// beyond is long.
void BinaryFile::write_string(std::string_view text) {
  if (std::in_range<uint8_t>(text.size())) return write_counted<uint8_t>(short_string_type, text);
  if (std::in_range<int16_t>(text.size())) return write_counted<uint16_t>(medium_string_type, text);
  write_counted<int32_t>(long_string_type, text);
}

void BinaryFile::write_header(const FileHeader& header) {
  write(header.version >= kernel::kSecondSignatureVersion ? kSecondSignature : kFirstSignature);
  // read_header takes these fields back as one FileHeader, so their order and widths here must
  // match that struct's layout in memory.
  const auto bytes = packed(header.version, header.record_count, header.entity_count, header.flags);
  write({bytes.data(), bytes.size()});
}

// Level 1 marks the last part of an id and any other level a prefix, which is how read_id knows
// where to stop. A part may have at most 255 characters.
void BinaryFile::write_id(std::string_view id, int level) {
  write_counted<uint8_t>(level == 1 ? id_type : id_prefix_type, id);
}

// Saves an item under its own tag, except that strings get theirs anew from their length: a medium
// string of 10 characters goes out as a short one.
void BinaryFile::write_data(const TaggedData& item) {
  switch (item.type) {
    case byte_type:
    // A byte keeps its own tag here, which write_char would turn into that of a char.
    case char_type: return write_tagged(item.type, static_cast<char>(item.integer()));
    case short_type: return write_short(static_cast<int16_t>(item.integer()));
    case long_type:
    case pointer_type:
    case enum_type: return write_tagged(item.type, static_cast<int32_t>(item.integer()));
    case int64_type: return write_tagged(item.type, item.integer());
    case float_type: return write_float(static_cast<float>(item.real()));
    case double_type: return write_double(item.real());
    case short_string_type:
    case medium_string_type:
    case long_string_type: return write_string(item.text());
    case id_type:
    case id_prefix_type: return write_counted<uint8_t>(item.type, item.text());
    case literal_type: return write_literal_string(item.text());
    case position_type:
    case vector_type: return write_tagged(item.type, item.triple());
    case uv_type: return write_tagged(item.type, item.triple()[0], item.triple()[1]);
    // What is left, such as true, false and the subtype marks, consists of a tag alone.
    default: return write_tagged(item.type);
  }
}

// Reading

template <class Value>
Value BinaryFile::read_value() {
  std::array<char, sizeof(Value)> bytes;
  // Checked before the read, so that data cut off in the middle of a value is reported and no
  // half-filled value is returned.
  if (bytes_left() < bytes.size()) fail("the data ends too early");
  read(bytes);
  return std::bit_cast<Value>(bytes);
}

TaggedData BinaryFile::read_item() {
  // Without a default, a byte that matches no listed tag falls out of the switch and reaches the
  // fail below.
  switch (const auto type = static_cast<TaggedData::Type>(require_byte())) {
    case byte_type:
    case char_type: return {type, int64_t{read_value<char>()}};
    case short_type: return {type, int64_t{read_value<int16_t>()}};
    case long_type:
    case pointer_type:
    case enum_type: return {type, int64_t{read_value<int32_t>()}};
    case int64_type: return {type, read_value<int64_t>()};
    case float_type: return {type, double{read_value<float>()}};
    case double_type: return {type, read_value<double>()};
    case short_string_type:
    case id_type:
    case id_prefix_type: return {type, read_bytes(read_value<uint8_t>())};
    case medium_string_type: return {type, read_bytes(read_value<uint16_t>())};
    case long_string_type:
    // This count is signed, and read_bytes refuses a negative one.
    case literal_type: return {type, read_bytes(read_value<int32_t>())};
    case position_type:
    case vector_type: return {type, read_value<TaggedData::Triple>()};
    // Braces evaluate from left to right, so the first stored value lands first; the arguments of
    // a plain function call have no such order. The third entry is filler that write_data does not
    // store.
    case uv_type: return {type, TaggedData::Triple{read_value<double>(), read_value<double>(), 0}};
    case true_type:
    case false_type:
    case subtype_start_type:
    case subtype_end_type:
    case terminator_type: return {type};
  }
  fail("a value has a tag that is not known");
}

// Demands the exact tag: a short where a long is wanted fails, even though its value would fit.
TaggedData BinaryFile::read_and_test(TaggedData::Type type) {
  TaggedData item = read_item();
  if (item.type != type) fail("a value is of the wrong type");
  return item;
}

bool BinaryFile::read_logical(std::string_view, std::string_view) {
  const TaggedData::Type type = read_item().type;
  if (type != true_type && type != false_type) fail("a logical value was expected");
  return type == true_type;
}

int BinaryFile::read_enum(enum_table names) {
  const int64_t value = read_and_test(enum_type).integer();
  // The number must be an index into the table: with three names, 0 to 2 pass, while -1 and 3
  // fail.
  if (value < 0 || value >= std::ssize(names)) fail("an enumeration value is not known");
  return static_cast<int>(value);
}

char BinaryFile::read_char() { return static_cast<char>(read_and_test(char_type).integer()); }
int16_t BinaryFile::read_short() { return static_cast<int16_t>(read_and_test(short_type).integer()); }
int32_t BinaryFile::read_long() { return static_cast<int32_t>(read_and_test(long_type).integer()); }
int32_t BinaryFile::read_pointer() { return static_cast<int32_t>(read_and_test(pointer_type).integer()); }
// This and read_subtype_end consume the next item even when it is something else, and leave it to
// the caller to act on a false answer.
bool BinaryFile::read_subtype_start() { return read_item().type == subtype_start_type; }
bool BinaryFile::read_subtype_end() { return read_item().type == subtype_end_type; }

double BinaryFile::read_double() {
  // A whole number that has passed through text in a record of an unknown class comes back as a long.
  const TaggedData item = read_item();
  if (item.type == long_type) return static_cast<double>(item.integer());
  if (item.type != double_type && item.type != float_type) fail("a number was expected");
  return item.real();
}

std::string BinaryFile::read_string() {
  const TaggedData item = read_item();
  if (!item.is_string()) fail("a string was expected");
  return item.text();
}

std::optional<FileHeader> BinaryFile::read_header() {
  const FilePosition start = set_mark();
  if (!has_signature(read_bytes(kSignatureLength))) fail("the data is not in the binary form");
  const auto header = read_value<FileHeader>();
  if (bytes_left() > 0) return header;
  // A header with nothing after it counts as no header, and the position goes back to where it was
  // before the signature.
  goto_mark(start);
  return std::nullopt;
}

// Joins the parts with dashes until one tagged id_type ends the name: the prefix
// "no_merge_attribute" and then "attrib" give "no_merge_attribute-attrib". Even an empty prefix
// adds a dash, so the length limit ends any run of prefixes.
std::string BinaryFile::read_id() {
  std::string id;
  while (true) {
    const TaggedData level = read_item();
    if ((level.type != id_type && level.type != id_prefix_type) || id.size() + level.text().size() > kMaxNameLength)
      break;
    id += level.text();
    if (level.type == id_type) return id;
    id += '-';
  }
  fail("the name of a record was expected");
}

std::optional<TaggedData> BinaryFile::read_data() {
  TaggedData item = read_item();
  // The terminator is consumed too, so the next read starts after it.
  if (item.type == terminator_type) return std::nullopt;
  return item;
}
