#pragma once

// The host's record of how a solid was made. The module only carries it along. Files spell the name of its family in
// two ways, and each is saved as it came.

#include <cstdint>
#include <utility>
#include <vector>

#include "attributes/attrib_class.h"

struct PerSubentRecord {
  int32_t value0 = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
};

struct PerSubentFields {
  int32_t declaredCount = 0;  // not 0 when the data counted this many records but held only the first
  std::vector<PerSubentRecord> records;
};

// From and to the kernel's current file.
PerSubentFields readPerSubentRecords();
void writePerSubentRecords(const PerSubentFields& fields);

template <class Self, class Parent>
class PerSubentAttribClass : public DataAttribClass<Self, Parent, PerSubentFields> {
 public:
  using DataAttribClass<Self, Parent, PerSubentFields>::DataAttribClass;

  void setRecords(const std::vector<PerSubentRecord>& records) { this->fields_.records = records; }
  void setDeclaredCount(int32_t count) { this->fields_.declaredCount = count; }
  void writeRecords() const { writePerSubentRecords(this->fields_); }

  void save_common() const override { writeRecords(); }
  void restore_common() override { this->fields_ = readPerSubentRecords(); }
};

class ATTRIB_ADESKSOLIDHISTORY : public AttribClass<ATTRIB_ADESKSOLIDHISTORY> {
 public:
  static const restore_def kDefinition;
  using AttribClass::AttribClass;
};

class ATTRIB_PERSUBENT_ADESKSOLIDHISTORY
    : public PerSubentAttribClass<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY, ATTRIB_ADESKSOLIDHISTORY> {
 public:
  static const restore_def kDefinition;
  using PerSubentAttribClass::PerSubentAttribClass;
};

class ATTRIB_ADESKSOLIDHISTORY_CS : public AttribClass<ATTRIB_ADESKSOLIDHISTORY_CS> {
 public:
  static const restore_def kDefinition;
  using AttribClass::AttribClass;
};

class ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS
    : public PerSubentAttribClass<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS, ATTRIB_ADESKSOLIDHISTORY_CS> {
 public:
  static const restore_def kDefinition;
  using PerSubentAttribClass::PerSubentAttribClass;
};

inline constexpr auto is_ATTRIB_ADESKSOLIDHISTORY = isAttrib<ATTRIB_ADESKSOLIDHISTORY>;
inline constexpr auto is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY = isAttrib<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY>;
inline constexpr auto is_ATTRIB_ADESKSOLIDHISTORY_CS = isAttrib<ATTRIB_ADESKSOLIDHISTORY_CS>;
inline constexpr auto is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS = isAttrib<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS>;
