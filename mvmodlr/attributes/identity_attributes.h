/*
 * Declares attribute classes whose data sits in the fields_ member that DataAttribClass provides.
 * Setters change it in memory, while save_common and restore_common move it to and from the file.
 * ATTRIB_SG adds no data of its own and serves as the parent of ATTRIB_SG_PID_NAME.
 */
#pragma once

// Names that other programs give to entities. The module only carries them along.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "attributes/attrib_class.h"

class ATTRIB_DXID : public DataAttribClass<ATTRIB_DXID, STORED_ATTRIB, std::string> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  const std::string& id() const { return fields_; }
  void setId(std::string id) { fields_ = std::move(id); }

  void save_common() const override;
  void restore_common() override;
};

class ATTRIB_SG : public AttribClass<ATTRIB_SG> {
 public:
  static const restore_def kDefinition;
  using AttribClass::AttribClass;
};

struct PidNameFields {
  std::string name;
  // The braces set the values to zero, so an attribute that no setter or restore has touched saves
  // three zeros.
  std::array<int32_t, 3> values{};
};

class ATTRIB_SG_PID_NAME : public DataAttribClass<ATTRIB_SG_PID_NAME, ATTRIB_SG, PidNameFields> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  void setName(std::string name) { fields_.name = std::move(name); }
  void setValue0(int32_t value) { fields_.values[0] = value; }
  void setValue1(int32_t value) { fields_.values[1] = value; }
  void setValue2(int32_t value) { fields_.values[2] = value; }

  void save_common() const override;
  void restore_common() override;
};

inline constexpr auto is_ATTRIB_DXID = isAttrib<ATTRIB_DXID>;
inline constexpr auto is_ATTRIB_SG = isAttrib<ATTRIB_SG>;
inline constexpr auto is_ATTRIB_SG_PID_NAME = isAttrib<ATTRIB_SG_PID_NAME>;
