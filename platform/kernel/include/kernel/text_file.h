#pragma once

#include "kernel/file_interface.h"

// The SAT form: values are runs of printable bytes parted by blanks, and a record ends with '#'.
class TextFile : public FileInterface {
 public:
  using FileInterface::read_string;

  void write_logical(bool value, std::string_view false_text, std::string_view true_text) override;
  bool read_logical(std::string_view false_text, std::string_view true_text) override;
  void write_enum(int value, enum_table names) override;
  int read_enum(enum_table names) override;
  void write_char(char value) override { write({&value, 1}); }
  char read_char() override { return require_byte(); }
  void write_short(int16_t value) override { write_long(value); }
  int16_t read_short() override { return static_cast<int16_t>(read_long()); }
  void write_long(int32_t value) override { write_integer("", value); }
  int32_t read_long() override;
  void write_float(float value) override { write_double(value); }
  float read_float() override { return static_cast<float>(read_double()); }
  void write_double(double value) override;
  double read_double() override;
  void write_string(std::string_view text) override;
  std::string read_string() override;
  void write_literal_string(std::string_view text) override;
  void write_position(const TaggedData::Triple& position) override;
  void write_vector(const TaggedData::Triple& vector) override { write_position(vector); }
  void write_pointer(int32_t index) override { write_integer("$", index); }
  int32_t read_pointer() override;
  void write_header(const FileHeader& header) override;
  std::optional<FileHeader> read_header() override;
  void write_id(std::string_view id, int level) override;
  std::string read_id() override;
  void write_sequence(int32_t index) override { write_integer("-", index); }
  int32_t read_sequence() override;
  void write_newline() override { write("\r\n"); }
  void write_subtype_start() override { write("{"); }
  bool read_subtype_start() override;
  void write_subtype_end() override { write("}"); }
  bool read_subtype_end() override;
  void write_data(const TaggedData& item) override;
  // Text carries no types, so all that stands between pointers and braces comes as one literal item.
  std::optional<TaggedData> read_data() override;
  bool binary_target() const override { return false; }
  void write_terminator() override { write("#\r\n"); }

 protected:
  using RealText = std::array<char, 32>;

  // With 17 significant digits, so that the value reads back exactly. Neither depends on the locale.
  virtual std::string_view format_real(double value, RealText& buffer) const;
  virtual double parse_real(const std::string& text) const;

 private:
  class Scanner;

  template <class Take>
  auto scan(Take take);
  void write_integer(std::string_view prefix, int64_t value);

  int32_t saveVersion = 0;
  std::string window_;  // a copy of the bytes being read, which therefore must not change under the file
  FilePosition window_start_ = 0;
};
