/*
 * Supplies the byte-level reading, writing and marks that the chosen base form calls for, backed
 * by a string.
 */
#pragma once

#include <string>
#include <utility>

#include "kernel/binary_file.h"
#include "kernel/text_file.h"

// Stored data in a string. Writing appends; reading starts at the beginning.
template <class Form>
class MemoryFile final : public Form {
 public:
  explicit MemoryFile(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }

  FilePosition set_mark() override { return static_cast<FilePosition>(position_); }
  void goto_mark(FilePosition mark) override { position_ = static_cast<size_t>(mark); }
  size_t bytes_left() override { return bytes_.size() - position_; }

 private:
  // The cast keeps bytes above 127 from coming back negative.
  int read_byte() override { return bytes_left() ? static_cast<unsigned char>(bytes_[position_++]) : Form::kEndOfData; }
  // Near the end fewer bytes are copied than the buffer holds; the position moves by the number
  // copied.
  void read(std::span<char> buffer) override { position_ += bytes_.copy(buffer.data(), buffer.size(), position_); }
  void write(std::string_view bytes) override { bytes_ += bytes; }

  std::string bytes_;
  // Only for reading; writing leaves it alone.
  size_t position_ = 0;
};

using MemoryTextFile = MemoryFile<TextFile>;
using MemoryBinaryFile = MemoryFile<BinaryFile>;
