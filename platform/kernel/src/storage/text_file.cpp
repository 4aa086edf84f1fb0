/*
 * Writes and reads the text form, where blanks separate values, $ marks a pointer, @ a counted
 * string, braces a subtype and # the end of a record. The header is written first, because its
 * version decides how later strings are counted. Reading runs small functions over a Scanner,
 * which takes bytes from a window that the file keeps between calls, and then moves the file to
 * where the Scanner stopped. Plain values come back from read_data as unsplit runs of text, which
 * whoever needs their types must parse.
 */
#include "kernel/text_file.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

#include "storage/text_values.h"
#include "storage/versions.h"

using kernel::isBlank;

// Writing

void TextFile::write_integer(std::string_view prefix, int64_t value) {
  // The longest 64-bit integer takes 20 characters, and the prefixes used here at most one. The
  // last place is withheld from to_chars, so the blank always fits.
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
  // 17 significant digits are enough for any double to be read back unchanged; 0.1 is written as
  // 0.10000000000000001.
  constexpr int kDigits = std::numeric_limits<double>::max_digits10;
  return {buffer.data(), std::to_chars(buffer.data(), &buffer.back(), value, std::chars_format::general, kDigits).ptr};
}

void TextFile::write_double(double value) {
  RealText buffer;
  // Negative zero compares equal to 0, so it loses its sign here.
  write_literal_string(value == 0 ? "0" : format_real(value, buffer));
}

void TextFile::write_string(std::string_view text) {
  // The length is in bytes: abc is written as "@3 abc " from the current version on and as "3 abc
  // " before it.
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
  // Must be set before any string is written, since write_string depends on it.
  saveVersion = header.version;
  for (const int32_t value : {header.version, header.record_count, header.entity_count, header.flags}) {
    write_long(value);
  }
  write_newline();
}

void TextFile::write_id(std::string_view id, int level) {
  write(id);
  // Levels count down to 1, the last part of an id: "straight" at level 2 and "curve" at level 1
  // make "straight-curve" and a blank.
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
    // A literal carries its own blanks, so none is added.
    case literal_type: return write(item.text());
    case position_type: return write_position(item.triple());
    case vector_type: return write_vector(item.triple());
    case uv_type: write_double(item.triple()[0]); return write_double(item.triple()[1]);
  }
}

// Reading

// Takes bytes from the file's window, which spares a call to the byte source for each. `scan` moves the file on by
// what has been taken.
class TextFile::Scanner {
 public:
  explicit Scanner(TextFile& file) : file_(file), position_(file.set_mark()) {}

  FilePosition position() const { return position_; }
  void giveBack() { --position_; }

  [[gnu::always_inline]] int byte() {
    // A position before the window, as after a byte is given back, turns into a huge unsigned
    // number, so one comparison catches both sides.
    auto offset = static_cast<uint64_t>(position_ - file_.window_start_);
    if (offset >= file_.window_.size()) {
      if (!moveWindow()) return kEndOfData;
      offset = 0;
    }
    ++position_;
    return static_cast<unsigned char>(file_.window_[offset]);
  }

  int visible() {
    int next = byte();
    while (isBlank(next)) next = byte();
    return next;
  }

  char required(int next) const {
    if (next == kEndOfData) file_.fail("the data ends too early");
    return static_cast<char>(next);
  }

  // Leaves the blank that ends the token.
  std::string token() {
    std::string text(1, required(visible()));
    int next = byte();
    for (; next != kEndOfData && !isBlank(next); next = byte()) {
      if (text.size() == kMaxNameLength) file_.fail("a value is too long");
      text += static_cast<char>(next);
    }
    // At the end of the data no byte was taken, so there is none to give back.
    if (next != kEndOfData) giveBack();
    return text;
  }

  // Some writers print a bit pattern such as a true colour without its sign.
  int32_t integer() {
    const auto value = kernel::parseInteger(token());
    // Takes -2147483648 to 4294967295; the upper half wraps to negative numbers, so 4294967295
    // becomes -1.
    if (!value || !(std::in_range<int32_t>(*value) || std::in_range<uint32_t>(*value))) {
      file_.fail("an integer was expected");
    }
    return static_cast<int32_t>(*value);
  }

  // A length, one separator and that many bytes. Writers that wrap long lines may break one after the separator.
  std::string counted(bool mayBeWrapped) {
    const int32_t length = integer();
    required(byte());
    // After an empty string, line breaks belong to what follows and must not be skipped.
    if (mayBeWrapped && length != 0) {
      char next = required(byte());
      while (next == '\r' || next == '\n') next = required(byte());
      giveBack();
    }
    // The scanner runs ahead of the file, which has to catch up before it reads the bytes
    // directly. The scanner's position is then moved past them to match.
    file_.goto_mark(position_);
    position_ += length;
    return file_.read_bytes(length);
  }

  // The bytes of a counted string never end the text, whatever they are.
  std::string freeText(char first) {
    // Collects everything up to the next special character and leaves that unread: "1 2 $5" gives
    // "1 2 " and then a pointer. A counted string is written anew with its length and one blank,
    // which removes a line break after the length.
    std::string text;
    for (char next = first; next != '#' && next != '$' && next != '{' && next != '}'; next = required(byte())) {
      text += next;
      if (next != '@') continue;
      const std::string bytes = counted(true);
      text += std::to_string(bytes.size()) + ' ' + bytes;
    }
    giveBack();
    return text;
  }

 private:
  [[gnu::noinline]] bool moveWindow() {
    constexpr size_t kWindowSize = 4096;
    file_.goto_mark(position_);
    // At the end of the data the window comes back empty, which byte reports as kEndOfData.
    file_.window_ = file_.read_bytes(static_cast<int64_t>(std::min(file_.bytes_left(), kWindowSize)));
    file_.window_start_ = position_;
    return !file_.window_.empty();
  }

  TextFile& file_;
  FilePosition position_;
};

template <class Take>
auto TextFile::scan(Take take) {
  Scanner scanner(*this);
  auto value = std::invoke(take, scanner);
  // Without this the file would stay where it was, and the next call would read the same bytes
  // again.
  goto_mark(scanner.position());
  return value;
}

int32_t TextFile::read_long() { return scan(&Scanner::integer); }
bool TextFile::read_subtype_start() {
  return scan([](Scanner& in) { return in.required(in.visible()) == '{'; });
}
bool TextFile::read_subtype_end() {
  return scan([](Scanner& in) { return in.required(in.visible()) == '}'; });
}

bool TextFile::read_logical(std::string_view false_text, std::string_view true_text) {
  const std::string token = scan(&Scanner::token);
  // The words are tried first; the digits 0 and 1 are accepted as well, which is how write_data
  // writes logical values.
  if (token == false_text || token == true_text) return token != false_text;
  if (token != "0" && token != "1") fail("a logical value was expected");
  return token == "1";
}

int TextFile::read_enum(enum_table names) {
  const auto name = std::ranges::find(names, scan(&Scanner::token));
  if (name == names.end()) fail("an enumeration value is not known");
  return static_cast<int>(name - names.begin());
}

double TextFile::parse_real(const std::string& text) const { return kernel::parseReal(text).value_or(0); }

double TextFile::read_double() {
  const std::string token = scan(&Scanner::token);
  if (!kernel::parseReal(token)) fail("a number was expected");
  return parse_real(token);
}

std::string TextFile::read_string() {
  return scan([](Scanner& in) {
    // The mark is optional, as older data begins with the length itself; its first digit is then
    // given back.
    if (in.required(in.visible()) != '@') in.giveBack();
    return in.counted(true);
  });
}

int32_t TextFile::read_pointer() {
  return scan([&](Scanner& in) {
    if (in.visible() != '$') fail("a pointer was expected");
    return in.integer();
  });
}

std::optional<FileHeader> TextFile::read_header() {
  const FilePosition start = set_mark();
  Scanner in(*this);
  // Braces fix the order of evaluation, so the four numbers are read as they are stored.
  const FileHeader header{in.integer(), in.integer(), in.integer(), in.integer()};
  const bool dataFollows = in.visible() != kEndOfData;
  // Looking for more data has taken one visible byte, hence the step back. If nothing follows the
  // numbers, they are not taken as a header and the file returns to where it began.
  goto_mark(dataFollows ? in.position() - 1 : start);
  return dataFollows ? std::optional(header) : std::nullopt;
}

std::string TextFile::read_id() {
  return scan([](Scanner& in) {
    std::string id = in.token();
    in.byte();
    return id;
  });
}

// A record may begin with its number after a hyphen: "-7 edge" gives 7. Without one the result is
// -1, and so it is at the end of the data, which the caller has to tell apart.
int32_t TextFile::read_sequence() {
  return scan([](Scanner& in) {
    const int first = in.visible();
    if (first == '-') return in.integer();
    if (first != kEndOfData) in.giveBack();
    return -1;
  });
}

std::optional<TaggedData> TextFile::read_data() {
  return scan([](Scanner& in) -> std::optional<TaggedData> {
    switch (const char first = in.required(in.visible())) {
      case '#': return std::nullopt;
      case '$': return TaggedData{TaggedData::pointer_type, int64_t{in.integer()}};
      case '{': return TaggedData{TaggedData::subtype_start_type};
      case '}': return TaggedData{TaggedData::subtype_end_type};
      case '@': {
        const std::string bytes = in.counted(false);
        // The literal gets its closing blank here, because the one in the file has not been taken
        // and is skipped by the next read.
        return TaggedData{TaggedData::literal_type, '@' + std::to_string(bytes.size()) + ' ' + bytes + ' '};
      }
      default: return TaggedData{TaggedData::literal_type, in.freeText(first)};
    }
  });
}
