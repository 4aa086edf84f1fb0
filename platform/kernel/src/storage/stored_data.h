#pragma once

#include <memory>
#include <span>
#include <vector>

#include "kernel/entity.h"
#include "kernel/file_interface.h"
#include "kernel/save_restore.h"
#include "storage/foreign.h"
#include "storage/value_cursor.h"

namespace kernel {

inline constexpr int kNoRecord = -1;

enum class RecordKind {
  kBody,
  kLump,
  kShell,
  kSubshell,
  kWire,
  kFace,
  kLoop,
  kCoedge,
  kEdge,
  kVertex,
  kPoint,
  kCurve,
  kSurface,
  kPcurve,
  kTransform,
  kAttrib,
  kFileHeader,
  kForeign,
};

struct Record {
  RecordKind kind = RecordKind::kForeign;
  std::string_view className;  // the first level of the id of a known class
  int attrib = kNoRecord;
  int nextAttrib = kNoRecord;   // of an attribute
  int attribOwner = kNoRecord;  // likewise
  size_t firstValue = 0;
  size_t valueCount = 0;
  std::unique_ptr<ENTITY> entity;  // attributes and foreign entities need no other record and are made at once
};

// A whole file as records of values. Its pointers are within range, but nothing else about them has been checked.
struct StoredData {
  FileHeader header;
  FileInfo info;
  double positionTolerance = 0;  // the writer's, when it makes sense
  bool complete = false;         // it has an end marker
  std::vector<Record> records;
  std::vector<TaggedData> values;
  std::vector<size_t> subtypes;  // where each subtype starts that is not a reference to another
  Label firstLabel = 0;          // of record 0
  std::vector<int> labelled;     // the records that foreign data points to

  // The values of the record's own class.
  ValueCursor fieldsOf(const Record& record) const;
  // Takes a subtype from the cursor and answers what is in it, or in the one that it refers to.
  ValueCursor resolveSubtype(ValueCursor& cursor) const;
};

StoredData readStoredData(FileInterface& file);

}  // namespace kernel
