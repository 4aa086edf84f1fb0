/*
 * Reads a whole file into records whose values lie one after another in a single array, each
 * record knowing its first value and their number. The header comes first because its version
 * decides which fields follow; pointers are checked once all records are known, and only then are
 * those in foreign data replaced by labels. Attributes and foreign entities become objects at
 * once, while other classes stay as values. StoredData later hands these out through cursors,
 * which also follow references between subtypes.
 */
#include "storage/stored_data.h"

#include <algorithm>
#include <cmath>

#include "kernel/stored_attrib.h"
#include "runtime/errors.h"
#include "storage/current_file.h"
#include "storage/text_values.h"
#include "storage/versions.h"

using enum TaggedData::Type;

namespace kernel {
namespace {

using enum RecordKind;

// Positions that the writer took for one may lie this far apart at most; a file that claims more is not believed.
constexpr double kLoosestPositionTolerance = 1e-3;

// Zero means that the writer's tolerance is of no use: 1e-6 is kept, while -1, 0.01 and a value
// that is not a number all become 0.
double sensiblePositionTolerance(double tolerance) {
  return std::isfinite(tolerance) && tolerance > 0 && tolerance <= kLoosestPositionTolerance ? tolerance : 0;
}

// The tolerant kinds of topology add to the plain ones only what can be derived from them.
constexpr std::pair<std::string_view, RecordKind> kKnownRecords[] = {
    {"coedge", kCoedge},
    {"edge", kEdge},
    {"vertex", kVertex},
    {"point", kPoint},
    {"loop", kLoop},
    {"face", kFace},
    {"straight-curve", kCurve},
    {"ellipse-curve", kCurve},
    {"intcurve-curve", kCurve},
    {"plane-surface", kSurface},
    {"cone-surface", kSurface},
    {"sphere-surface", kSurface},
    {"torus-surface", kSurface},
    {"spline-surface", kSurface},
    {"pcurve", kPcurve},
    {"tcoedge-coedge", kCoedge},
    {"tedge-edge", kEdge},
    {"tvertex-vertex", kVertex},
    {"wire", kWire},
    {"subshell", kSubshell},
    {"shell", kShell},
    {"lump", kLump},
    {"body", kBody},
    {"transform", kTransform},
    {"asmheader", kFileHeader},
};

// Known ids must match in full; any other is an attribute if its last level is "attrib" and stays
// foreign otherwise.
Record classify(std::string_view id) {
  Record record;
  const auto* known = std::ranges::find(kKnownRecords, id, &std::pair<std::string_view, RecordKind>::first);
  if (known != std::end(kKnownRecords)) {
    record.kind = known->second;
    // The view is cut from the table and not from the id, so it stays valid after the id is gone.
    // "tedge-edge" gives "tedge", and "edge", which has no hyphen, is kept whole.
    record.className = known->first.substr(0, known->first.find('-'));
    return record;
  }
  expect(!id.empty() && id.front() != '-' && std::ranges::none_of(id, isBlank), "a record has no proper name");
  if (id == "attrib" || id.ends_with("-attrib")) record.kind = kAttrib;
  return record;
}

bool endsTheData(std::string_view id) { return id == "End-of-ACIS-data" || id == "End-of-ASM-data"; }
// What follows describes earlier states of the model.
bool beginsHistory(std::string_view id) { return id.starts_with("Begin-of-") && id.ends_with("-History-Data"); }

class StoredDataReader {
 public:
  explicit StoredDataReader(FileInterface& file) : file_(file) {}

  // Callable on a temporary only, because the result is moved out of the reader.
  StoredData read() && {
    readHeader();
    readRecords();
    checkPointers();
    labelForeignPointers();
    return std::move(data_);
  }

 private:
  void readHeader();
  void readRecords();
  void readRecord(std::string id);
  void readAttrib(Record& record, std::string id);
  int readLink();
  void readValues(ForeignRecord* foreign);
  void appendValue(TaggedData&& item, bool splitLiteral);
  void matchBraces(size_t firstValue);
  void checkPointers() const;
  void labelForeignPointers();

  template <class Entity>
  std::unique_ptr<ENTITY> readForeign(std::string id) {
    auto entity = std::make_unique<Entity>(ForeignRecord{std::move(id), {}, !file_.binary_target()});
    readValues(&entity->value);
    // The pointer stays good while the records are moved about, since the entity itself remains
    // where it was allocated.
    foreign_.push_back(&entity->value);
    return entity;
  }

  FileInterface& file_;
  StoredData data_;
  std::vector<ForeignRecord*> foreign_;
};

void StoredDataReader::readHeader() {
  const std::optional<FileHeader> header = file_.read_header();
  expect(header && header->record_count >= 0 && header->entity_count >= 0, "the header is damaged");
  require(header->version >= kOldestVersion, STORAGE_UNSUPPORTED, "the data is older than version 4.0");
  data_.header = *header;
  data_.info.set_product_id(file_.read_string());
  // Values that are not kept must still be read, or the next ones would be taken from the wrong
  // place.
  file_.read_string();  // the writer's kernel
  file_.read_string();  // the date
  data_.info.set_units(file_.read_double());
  data_.positionTolerance = sensiblePositionTolerance(file_.read_double());
  file_.read_double();  // the writer's tolerance for directions

  // Text from later writers goes on with a flag and, if that is set, a licence key.
  if (file_.binary_target() || header->version <= kCurrentVersion) return;
  const FilePosition mark = file_.set_mark();
  const std::string flag = file_.read_id();
  if (flag == "T") file_.read_string();
  // Any other word is already the start of the first record, so the file goes back to before it.
  if (flag != "T" && flag != "F") file_.goto_mark(mark);
}

void StoredDataReader::readRecords() {
  constexpr size_t kBytesPerValue = 4;  // a little under what most data takes
  constexpr size_t kMostReserved = 1 << 20;
  // The estimate is capped at 1 << 20 values; with more, the array simply grows. A file with 400
  // bytes left reserves 100 places.
  data_.values.reserve(std::min(file_.bytes_left() / kBytesPerValue, kMostReserved));

  // Attributes restore themselves through the current file, so it must be set for the whole loop.
  const CurrentFile current(file_);
  while (!data_.complete) {
    const int32_t sequence = file_.read_sequence();
    // Data that stops without an end marker is accepted here, but stays marked as not complete.
    if (sequence == kNoRecord && file_.bytes_left() == 0) break;
    std::string id = file_.read_id();
    // The records of the history are not read, so the header's record count is cleared and cannot
    // fail the check after the loop. The entity count is still compared.
    if (beginsHistory(id)) data_.header.record_count = 0;
    data_.complete = endsTheData(id) || beginsHistory(id);
    if (data_.complete) break;
    // Pointers are positions in the list of records, so a number that is given must equal the
    // position this record is about to take.
    expect(sequence == kNoRecord || sequence == std::ssize(data_.records), "a record is out of sequence");
    readRecord(std::move(id));
  }
  // Some writers count the end marker as a record.
  const auto count = std::ssize(data_.records);
  // With ten records read, a header that claims 11 passes and one that claims 12 does not.
  expect(data_.header.entity_count <= count && data_.header.record_count <= count + 1, "records are missing");
}

void StoredDataReader::readRecord(std::string id) {
  Record record = classify(id);
  record.attrib = file_.read_pointer();
  if (data_.header.version >= kCurrentVersion) file_.read_long();  // the history id
  // Taken after the attribute pointer and the history id, which therefore do not count among the
  // record's values.
  record.firstValue = data_.values.size();
  if (record.kind == kAttrib) {
    readAttrib(record, std::move(id));
  } else if (record.kind == kForeign) {
    record.entity = readForeign<ForeignEntity>(std::move(id));
  } else {
    readValues(nullptr);
  }
  record.valueCount = data_.values.size() - record.firstValue;
  matchBraces(record.firstValue);
  data_.records.push_back(std::move(record));
}

void StoredDataReader::readAttrib(Record& record, std::string id) {
  record.nextAttrib = readLink();
  readLink();  // the previous attribute
  record.attribOwner = readLink();
  if (const restore_def* definition = restore_def::find(id)) {
    std::unique_ptr<STORED_ATTRIB> attrib(definition->create());
    attrib->restore_common();
    record.entity = std::move(attrib);
    // The attribute has taken its own fields straight from the file. Whatever remains up to the
    // terminator is read here, so that the next record starts in the right place.
    readValues(nullptr);
  } else if (id == kNoMergeId) {
    record.entity = std::make_unique<NO_MERGE_ATTRIB>();
    readValues(nullptr);
  } else {
    record.entity = readForeign<ForeignAttrib>(std::move(id));
  }
}

// Later versions put a counter before an attribute's links.
int StoredDataReader::readLink() {
  std::optional<TaggedData> item = file_.read_data();
  // Just one item is passed over, and only if it is not a pointer, so later data without the
  // counter is read as well.
  if (item && item->type != pointer_type && data_.header.version > kCurrentVersion) item = file_.read_data();
  expect(item && item->type == pointer_type, "a pointer was expected");
  // Listing the link with the values is what brings it under checkPointers, which looks at no
  // other member of a record than its own attribute pointer.
  data_.values.push_back(*item);
  return static_cast<int>(item->integer());
}

// Foreign data is listed too, because later records may refer to its subtypes.
void StoredDataReader::readValues(ForeignRecord* foreign) {
  while (std::optional<TaggedData> item = file_.read_data()) {
    // The copy has to come first, because the item is moved away in the next step.
    if (foreign) foreign->items.push_back(*item);
    appendValue(std::move(*item), !foreign || foreign->fromText);
  }
}

// Brings text and binary data to the same sequence of values: a literal from text is split into
// typed values, and a position or vector becomes three doubles. A literal in foreign binary data
// stays whole.
void StoredDataReader::appendValue(TaggedData&& item, bool splitLiteral) {
  if (item.type == literal_type && splitLiteral) {
    appendTypedValues(item.text(), data_.values);
  } else if (item.type == position_type || item.type == vector_type) {
    for (const double coordinate : item.triple()) data_.values.push_back({double_type, coordinate});
  } else {
    data_.values.push_back(std::move(item));
  }
}

// Stores in each start the distance to its end. For the values { a { b } c }, the outer start gets
// 6 and the inner one 2. Each record is matched by itself, so no subtype can reach into the next.
void StoredDataReader::matchBraces(size_t firstValue) {
  std::vector<size_t> open;
  for (size_t i = firstValue; i < data_.values.size(); ++i) {
    if (data_.values[i].type == subtype_start_type) {
      open.push_back(i);
      // References are left out, because the numbers that they hold count only the subtypes that
      // have content, in the order of their starts.
      if (!ValueCursor(std::span(data_.values).subspan(i + 1)).atWord("ref")) data_.subtypes.push_back(i);
    } else if (data_.values[i].type == subtype_end_type) {
      expect(!open.empty(), "a subtype ends that has not begun");
      data_.values[open.back()].set_integer(static_cast<int64_t>(i - open.back()));
      open.pop_back();
    }
  }
  expect(open.empty(), "a subtype does not end");
}

// Runs after all records are read, since a pointer may lead to a later one. Foreign pointers are
// covered too, as their items are also listed among the values.
void StoredDataReader::checkPointers() const {
  const auto check = [&](int64_t index) {
    expect(index >= kNoRecord && index < std::ssize(data_.records), "a pointer is out of range");
  };
  for (const Record& record : data_.records) check(record.attrib);
  for (const TaggedData& value : data_.values) {
    if (value.type == pointer_type) check(value.integer());
  }
}

// Each record has one label in a reserved block: if that starts at 100, a pointer to record 7
// becomes 107, and 7 is noted as labelled. The shared values keep their record numbers, and null
// pointers stay as they are.
void StoredDataReader::labelForeignPointers() {
  data_.firstLabel = reserveLabels(data_.records.size());
  for (ForeignRecord* record : foreign_) {
    for (TaggedData& item : record->items) {
      if (item.type != pointer_type || item.integer() == kNoRecord) continue;
      data_.labelled.push_back(static_cast<int>(item.integer()));
      item.set_integer(data_.firstLabel + item.integer());
    }
  }
  // Sorting puts duplicates side by side, which unique needs to remove them all.
  std::ranges::sort(data_.labelled);
  data_.labelled.erase(std::unique(data_.labelled.begin(), data_.labelled.end()), data_.labelled.end());
}

}  // namespace

// The cursor looks into the array of values, so it must not outlive this object. From the current
// version on, a further pointer stands before the fields of all but transforms and has to be null.
ValueCursor StoredData::fieldsOf(const Record& record) const {
  ValueCursor fields({values.data() + record.firstValue, record.valueCount});
  if (header.version >= kCurrentVersion && record.kind != kTransform) {
    fields.skipCounters();
    require(fields.pointer() == kNoRecord, STORAGE_UNSUPPORTED, "the model is built from patterns");
  }
  return fields;
}

ValueCursor StoredData::resolveSubtype(ValueCursor& cursor) const {
  ValueCursor inside = cursor.subtype();
  if (!inside.takeWord("ref")) return inside;
  const int index = inside.integer();
  expect(index >= 0 && index < std::ssize(subtypes), "a subtype refers to one that does not exist");
  // One step is enough, because the list of subtypes contains no references.
  return ValueCursor(std::span(values).subspan(subtypes[static_cast<size_t>(index)])).subtype();
}

StoredData readStoredData(FileInterface& file) { return StoredDataReader(file).read(); }

}  // namespace kernel
