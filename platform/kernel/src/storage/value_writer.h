#pragma once

#include <string_view>

#include "kernel/file_interface.h"
#include "kernel/math.h"
#include "storage/foreign.h"
#include "storage/spellings.h"

namespace kernel {

// Writes the values of records. It refuses a number that could not be read back.
class ValueWriter {
 public:
  ValueWriter(FileInterface& file, int version) : file_(file), version_(version) {}

  FileInterface& file() const { return file_; }
  int version() const { return version_; }

  // Levels joined by '-'.
  void id(std::string_view name);
  void integer(int value) { file_.write_long(value); }
  void real(double value);
  void logical(bool value, const Logical& spelling) {
    file_.write_logical(value, spelling.whenFalse, spelling.whenTrue);
  }
  void position(const SPAposition& value);
  void vector(const SPAvector& value);
  void interval(const SPAinterval& range);

  // Answers the number by which later subtypes can refer to this one.
  int beginSubtype(std::string_view name);
  void endSubtype();
  void subtypeReference(int number);

  // Its pointers must hold the indices of records.
  void foreignValues(const ForeignRecord& record);

 private:
  void blank();
  void foreignValue(const TaggedData& item, bool fromText);
  void countedString(std::string_view text);

  FileInterface& file_;
  int version_;
  int subtypeCount_ = 0;
};

}  // namespace kernel
