#include "kernel/text_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "storage/text_values.h"
#include "storage/versions.h"

using kernel::isBlank;

// Writing

void TextFile::write_integer(std::string_view prefix, int64_t value) {
  std::array<char, 24> text;
  char* end = std::to_chars(std::ranges::copy(prefix, text.data()).out, &text.back(), value).ptr;
  *end++ = ' ';
  write({text.data(), end});
}

void TextFile::write_logical(bool value, std::string_view false_text, std::string_view true_text) {
  write_literal_string(value ? true_text : false_text);
}

void TextFile::write_enum(int value, enum_table names) {
  if (value < 0 || value >= std::ssize(names)) fail("an enumeration value has no name");
  write_literal_string(names[static_cast<size_t>(value)]);
}

std::string_view TextFile::format_real(double value, RealText& buffer) const {
  constexpr int kDigits = std::numeric_limits<double>::max_digits10;
  return {buffer.data(), std::to_chars(buffer.data(), &buffer.back(), value, std::chars_format::general, kDigits).ptr};
}

void TextFile::write_double(double value) {
  RealText buffer;
  write_literal_string(value == 0 ? "0" : format_real(value, buffer));
}

void TextFile::write_string(std::string_view text) {
  write_integer(saveVersion >= kernel::kCurrentVersion ? "@" : "", std::ssize(text));
  write_literal_string(text);
}

void TextFile::write_literal_string(std::string_view text) {
  write(text);
  write(" ");
}

void TextFile::write_position(const TaggedData::Triple& position) {
  for (const double coordinate : position) write_double(coordinate);
}

void TextFile::write_header(const FileHeader& header) {
  saveVersion = header.version;
  for (const int32_t value : {header.version, header.record_count, header.entity_count, header.flags}) {
    write_long(value);
  }
  write_newline();
}

void TextFile::write_id(std::string_view id, int level) {
  write(id);
  write(level == 1 ? " " : "-");
}

void TextFile::write_data(const TaggedData& item) {
  switch (item.type) {
    using enum TaggedData::Type;
    case byte_type:
    case char_type: return write_char(static_cast<char>(item.integer()));
    case short_type:
    case long_type:
    case enum_type:
    case int64_type: return write_integer("", item.integer());
    case float_type:
    case double_type: return write_double(item.real());
    case short_string_type:
    case medium_string_type:
    case long_string_type: return write_string(item.text());
    case true_type: return write_long(1);
    case false_type: return write_long(0);
    case pointer_type: return write_integer("$", item.integer());
    case id_type: return write_id(item.text(), 1);
    case id_prefix_type: return write_id(item.text(), 2);
    case subtype_start_type: return write_subtype_start();
    case subtype_end_type: return write_subtype_end();
    case terminator_type: return write_terminator();
    case literal_type: return write(item.text());
    case position_type: return write_position(item.triple());
    case vector_type: return write_vector(item.triple());
    case uv_type: write_double(item.triple()[0]); return write_double(item.triple()[1]);
  }
}

// Reading

int TextFile::read_visible() {
  int byte = read_byte();
  while (isBlank(byte)) byte = read_byte();
  return byte;
}

char TextFile::require_visible() {
  const int byte = read_visible();
  if (byte == kEndOfData) fail("the data ends too early");
  return static_cast<char>(byte);
}

void TextFile::give_back() { goto_mark(set_mark() - 1); }

// Leaves the blank that ends the token unread.
const std::string& TextFile::read_token() {
  token.assign(1, require_visible());
  for (int byte = read_byte(); byte != kEndOfData; byte = read_byte()) {
    if (isBlank(byte)) {
      give_back();
      break;
    }
    if (token.size() == kMaxNameLength) fail("a value is too long");
    token += static_cast<char>(byte);
  }
  return token;
}

bool TextFile::read_logical(std::string_view false_text, std::string_view true_text) {
  read_token();
  if (token == false_text || token == true_text) return token != false_text;
  if (token != "0" && token != "1") fail("a logical value was expected");
  return token == "1";
}

int TextFile::read_enum(enum_table names) {
  const auto name = std::ranges::find(names, read_token());
  if (name == names.end()) fail("an enumeration value is not known");
  return static_cast<int>(name - names.begin());
}

int32_t TextFile::read_long() {
  // Some writers print a bit pattern such as a true colour without its sign.
  const auto value = kernel::parseInteger(read_token());
  if (!value || !(std::in_range<int32_t>(*value) || std::in_range<uint32_t>(*value))) fail("an integer was expected");
  return static_cast<int32_t>(*value);
}

double TextFile::parse_real(const std::string& text) const { return kernel::parseReal(text).value_or(0); }

double TextFile::read_double() {
  if (!kernel::parseReal(read_token())) fail("a number was expected");
  return parse_real(token);
}

// A length, one separator and that many bytes. Writers that wrap long lines may break one after the separator.
std::string TextFile::read_counted_bytes() {
  const int32_t length = read_long();
  require_byte();
  if (length == 0) return {};
  char byte = require_byte();
  while (byte == '\r' || byte == '\n') byte = require_byte();
  give_back();
  return read_bytes(length);
}

std::string TextFile::read_string() {
  if (require_visible() != '@') give_back();
  return read_counted_bytes();
}

int32_t TextFile::read_pointer() {
  if (require_visible() != '$') fail("a pointer was expected");
  return read_long();
}

std::optional<FileHeader> TextFile::read_header() {
  const FilePosition start = set_mark();
  const FileHeader header{read_long(), read_long(), read_long(), read_long()};
  if (read_visible() == kEndOfData) {
    goto_mark(start);
    return std::nullopt;
  }
  give_back();
  return header;
}

std::string TextFile::read_id() {
  std::string id = read_token();
  read_byte();
  return id;
}

int32_t TextFile::read_sequence() {
  const int byte = read_visible();
  if (byte == '-') return read_long();
  if (byte != kEndOfData) give_back();
  return -1;
}

// The bytes of a counted string never end the text, whatever they are.
std::string TextFile::read_free_text(char first) {
  std::string text;
  for (char byte = first; byte != '#' && byte != '$' && byte != '{' && byte != '}'; byte = require_byte()) {
    text += byte;
    if (byte != '@') continue;
    const std::string bytes = read_counted_bytes();
    text += std::to_string(bytes.size()) + ' ' + bytes;
  }
  give_back();
  return text;
}

std::optional<TaggedData> TextFile::read_data() {
  switch (const char first = require_visible()) {
    case '#': return std::nullopt;
    case '$': return TaggedData{TaggedData::pointer_type, int64_t{read_long()}};
    case '{': return TaggedData{TaggedData::subtype_start_type};
    case '}': return TaggedData{TaggedData::subtype_end_type};
    case '@': {
      const int32_t length = read_long();
      require_byte();
      return TaggedData{TaggedData::literal_type, '@' + std::to_string(length) + ' ' + read_bytes(length) + ' '};
    }
    default: return TaggedData{TaggedData::literal_type, read_free_text(first)};
  }
}
