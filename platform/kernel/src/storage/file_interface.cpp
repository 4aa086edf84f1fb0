/*
 * Builds length-checked reads on the raw read calls and turns bad data into an error from which
 * the reader does not go on.
 */
#include "kernel/file_interface.h"

#include <exception>

#include "kernel/outcome.h"

// Consumes the whole string even when it is cut: a buffer of 4 receives "abc" from "abcdef", then
// the null.
size_t FileInterface::read_string(std::span<char> buffer) {
  const std::string text = read_string();
  if (buffer.empty()) return 0;
  const size_t count = text.copy(buffer.data(), buffer.size() - 1);
  buffer[count] = '\0';
  return count;
}

void FileInterface::report_bad_data(const char* reason) const { sys_error(STORAGE_BAD_DATA, reason); }

void FileInterface::fail(const char* reason) const {
  report_bad_data(reason);
  std::terminate();
}

char FileInterface::require_byte() {
  const int byte = read_byte();
  if (byte == kEndOfData) fail("the data ends too early");
  return static_cast<char>(byte);
}

std::string FileInterface::read_bytes(int64_t count) {
  // Checked before the allocation, so a huge count in short data claims no memory.
  if (count < 0 || static_cast<uint64_t>(count) > bytes_left()) fail("a string is longer than the data");
  std::string bytes(static_cast<size_t>(count), '\0');
  read(bytes);
  return bytes;
}
