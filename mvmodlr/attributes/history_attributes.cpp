#include "attributes/history_attributes.h"

#include <iterator>

#include "kernel/file_interface.h"

namespace {

// Looks ahead without moving on.
bool recordEndsHere(FileInterface& file) {
  const FilePosition mark = file.set_mark();
  const std::optional<TaggedData> item = file.read_data();
  file.goto_mark(mark);
  return !item || (item->type != TaggedData::long_type && item->type != TaggedData::literal_type);
}

}  // namespace

// The array grows only by what has been read, so a false count costs nothing before the data runs out.
PerSubentFields readPerSubentRecords() {
  PerSubentFields fields;
  const int32_t count = read_long();
  while (std::ssize(fields.records) < count) {
    // Some writers count many records and store one.
    if (fields.records.size() == 1 && recordEndsHere(get_savres_file())) {
      fields.declaredCount = count;
      break;
    }
    fields.records.push_back({read_long(), read_long(), read_long()});
  }
  return fields;
}

void writePerSubentRecords(const PerSubentFields& fields) {
  write_long(fields.declaredCount > 0 ? fields.declaredCount : static_cast<int32_t>(fields.records.size()));
  for (const PerSubentRecord& record : fields.records) {
    for (const int32_t value : {record.value0, record.value1, record.value2}) write_long(value);
  }
}
