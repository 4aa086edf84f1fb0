#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/tagged_data.h"

// The names of an enumeration's values, which count from 0.
using enum_table = std::span<const std::string_view>;

using FilePosition = int64_t;

// The four numbers with which stored data begins.
struct FileHeader {
  int32_t version = 0;       // major * 100 + minor
  int32_t record_count = 0;  // 0 when the writer did not count them
  int32_t entity_count = 0;  // the top-level entities, whose records come first
  int32_t flags = 0;
};

// What the kernel saves to and restores from, value by value. TextFile and BinaryFile lay the values out as bytes; a
// class derived from one of them says where the bytes are. A value that is malformed or cut short throws.
class FileInterface {
 public:
  FileInterface() = default;
  FileInterface(const FileInterface&) = delete;
  FileInterface& operator=(const FileInterface&) = delete;
  virtual ~FileInterface() = default;

  virtual void write_logical(bool value, std::string_view false_text, std::string_view true_text) = 0;
  virtual bool read_logical(std::string_view false_text, std::string_view true_text) = 0;
  virtual void write_enum(int value, enum_table names) = 0;
  virtual int read_enum(enum_table names) = 0;
  virtual void write_char(char value) = 0;
  virtual char read_char() = 0;
  virtual void write_short(int16_t value) = 0;
  virtual int16_t read_short() = 0;
  virtual void write_long(int32_t value) = 0;
  virtual int32_t read_long() = 0;
  virtual void write_float(float value) = 0;
  virtual float read_float() = 0;
  virtual void write_double(double value) = 0;
  virtual double read_double() = 0;
  virtual void write_string(std::string_view text) = 0;
  // Stores as much of the next string as fits with a closing NUL, and answers the length stored.
  size_t read_string(std::span<char> buffer);
  virtual std::string read_string() = 0;
  virtual void write_literal_string(std::string_view text) = 0;
  virtual void write_position(const TaggedData::Triple& position) = 0;
  virtual void write_vector(const TaggedData::Triple& vector) = 0;
  // A pointer is the index of a record, or -1.
  virtual void write_pointer(int32_t index) = 0;
  virtual int32_t read_pointer() = 0;
  virtual void write_header(const FileHeader& header) = 0;
  // Nothing when no data follows the header; the position is then unchanged.
  virtual std::optional<FileHeader> read_header() = 0;
  // A name is written level by level, level 1 last, and read whole with its levels joined by '-'.
  virtual void write_id(std::string_view id, int level) = 0;
  virtual std::string read_id() = 0;
  virtual void write_sequence(int32_t index) = 0;
  // -1 when the next record carries no sequence number.
  virtual int32_t read_sequence() = 0;
  virtual void write_newline() = 0;
  virtual void write_subtype_start() = 0;
  virtual bool read_subtype_start() = 0;
  virtual void write_subtype_end() = 0;
  virtual bool read_subtype_end() = 0;
  virtual void write_data(const TaggedData& item) = 0;
  // The next item of a record whose layout is not known; nothing once the record's terminator has been taken.
  virtual std::optional<TaggedData> read_data() = 0;
  virtual FilePosition set_mark() = 0;
  virtual void goto_mark(FilePosition mark) = 0;
  virtual bool binary_target() const = 0;
  virtual void write_terminator() = 0;

  virtual size_t bytes_left() = 0;

 protected:
  static constexpr int kEndOfData = -1;
  static constexpr size_t kMaxNameLength = 255;

  virtual int read_byte() = 0;  // 0 to 255, or kEndOfData
  // Never asked for more than bytes_left().
  virtual void read(std::span<char> buffer) = 0;
  virtual void write(std::string_view bytes) = 0;
  // Throws; a kernel error unless overridden.
  virtual void report_bad_data(const char* reason) const;

  [[noreturn]] void fail(const char* reason) const;
  char require_byte();
  std::string read_bytes(int64_t count);
};
