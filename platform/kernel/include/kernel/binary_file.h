/*
 * Declares the binary reader and writer behind the FileInterface calls, so that code which saves
 * or loads through that interface need not know the form. Items carry a type but no name, so they
 * have to be read in the order in which they were written. Sequence numbers and newlines are the
 * exception: they leave nothing in the file.
 */
#pragma once

#include "kernel/file_interface.h"

// The SAB form: every value is a tag byte and little-endian data. A long takes four bytes on every system.
class BinaryFile : public FileInterface {
 public:
  using FileInterface::read_string;

  static constexpr size_t kSignatureLength = 15;
  static bool has_signature(std::string_view data);

  void write_logical(bool value, std::string_view false_text, std::string_view true_text) override;
  bool read_logical(std::string_view false_text, std::string_view true_text) override;
  void write_enum(int value, enum_table names) override;
  int read_enum(enum_table names) override;
  void write_char(char value) override;
  char read_char() override;
  void write_short(int16_t value) override;
  int16_t read_short() override;
  void write_long(int32_t value) override;
  int32_t read_long() override;
  void write_float(float value) override;
  // Narrows to the nearest float, so a float that was widened to a double comes back unchanged.
  float read_float() override { return static_cast<float>(read_double()); }
  void write_double(double value) override;
  double read_double() override;
  void write_string(std::string_view text) override;
  std::string read_string() override;
  void write_literal_string(std::string_view text) override;
  void write_position(const TaggedData::Triple& position) override;
  void write_vector(const TaggedData::Triple& vector) override;
  void write_pointer(int32_t index) override;
  int32_t read_pointer() override;
  void write_header(const FileHeader& header) override;
  std::optional<FileHeader> read_header() override;
  void write_id(std::string_view id, int level) override;
  std::string read_id() override;
  void write_sequence(int32_t) override {}
  // The number given to write_sequence is dropped, so a 7 written there reads back as -1.
  int32_t read_sequence() override { return -1; }
  void write_newline() override {}
  void write_subtype_start() override;
  bool read_subtype_start() override;
  void write_subtype_end() override;
  bool read_subtype_end() override;
  void write_data(const TaggedData& item) override;
  std::optional<TaggedData> read_data() override;
  bool binary_target() const override { return true; }
  void write_terminator() override;

 private:
  template <class... Values>
  void write_tagged(TaggedData::Type type, Values... values);
  // Length appears in no parameter and cannot be deduced, so each call must name the integer type
  // of the count.
  template <class Length>
  void write_counted(TaggedData::Type type, std::string_view text);
  template <class Value>
  Value read_value();
  TaggedData read_item();
  TaggedData read_and_test(TaggedData::Type type);
};
